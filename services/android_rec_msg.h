#pragma once

#include <string>

#include "engine/scene/component.h"

// The phone side's way into the game: it names this object and "ReceiveFromAndroid" with a short
// text, which settles a pending full-screen advertisement of the older bridge, shows the start
// splash's advertisement or hands out a reward. Main thread only (the engine delivers phone
// messages in the input step).
class AndroidRecMsg : public engine::Component {
public:
  static std::string AdmobFullOpened;
  static std::string NotAdmobFull;
  static std::string AdmobReward;
  static std::string OrvanAdsReward;
  static std::string ChartboostAdsReward;
  static std::string AdLoaded;
  static std::string NoAdLoaded;
  static void resetStatics();

  // By exact comparison of the whole text; texts without an effect are ignored.
  void ReceiveFromAndroid(const std::string& str);

  static void describe(engine::ClassBuilder<AndroidRecMsg>& c);
};
