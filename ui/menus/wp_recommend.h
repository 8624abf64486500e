#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The weapon offer dialog. The owned guns saved before a one-mission trial gun is equipped live
// here; the result screen equips them again.
// TODO: the dialog itself (its template, buy, watch and trial buttons); until then Show only
// logs that the offer is not there.
class WpRecommend : public engine::Component {
public:
  static engine::Ref<WpRecommend> wpRecommendScript;
  // GUNS values; NULL (24) until a trial saves a gun.
  static int preMainGun;
  static int preSubGun;

  // `gun` is a GUNS value; NULL (24) asks for a random locked gun.
  void Show(bool bShow, int gun);

  // The dialog of the loaded scene when there is one; otherwise a log line.
  static void Open(int gun);

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<WpRecommend>& c);
};
