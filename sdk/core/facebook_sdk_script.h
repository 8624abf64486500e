#pragma once

#include "engine/scene/component.h"

namespace ZnSDK {

// Starts the social network's client when added and reports the app's activation to it. While
// the client shows its own screens it hides the game by stopping time.
class FacebookSDKScript : public engine::Component {
public:
  void awake() override;
  void InitCallback();
  void OnHideOrvan(bool isGameShown);
  static void describe(engine::ClassBuilder<FacebookSDKScript>& c);
};

} // namespace ZnSDK
