/*
 * Brings up the social client when the component awakes, then routes the client's two callbacks
 * into this component: one reports the activation, the other stops or restarts game time.
 */
#include "sdk/core/facebook_sdk_script.h"

#include "engine/core/log.h"
#include "engine/platform/social_client.h"
#include "engine/scene/world.h"

namespace ZnSDK {

void FacebookSDKScript::describe(engine::ClassBuilder<FacebookSDKScript>& c) {
  c.method("InitCallback", &FacebookSDKScript::InitCallback)
      .method("OnHideOrvan", &FacebookSDKScript::OnHideOrvan);
}

void FacebookSDKScript::awake() {
  engine::SocialClient& client = engine::World::get().service<engine::SocialClient>();
  if (client.isInitialized()) {
    client.activateApp();
    return;
  }
  // The callbacks can arrive after this component is gone, so they hold a Ref and test it instead
  // of capturing the raw pointer.
  engine::Ref<FacebookSDKScript> self(this);
  client.init(
      [self] {
        if (auto* s = self.get()) s->InitCallback();
      },
      [self](bool shown) {
        if (auto* s = self.get()) s->OnHideOrvan(shown);
      });
}

void FacebookSDKScript::InitCallback() {
  engine::SocialClient& client = engine::World::get().service<engine::SocialClient>();
  // The callback alone does not prove success, so the client's state is asked again before the
  // activation is reported.
  if (client.isInitialized())
    client.activateApp();
  else
    engine::log::info("Failed to Initialize the Facebook SDK");
}

void FacebookSDKScript::OnHideOrvan(bool isGameShown) {
  engine::World::get().clock().setTimeScale(isGameShown ? 1.0 : 0.0);
}

} // namespace ZnSDK
