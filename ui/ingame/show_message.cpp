/*
 * Shows a message by setting the label, switching the panel on and playing the alpha tweens
 * forward, then books the reverse play by name. The same tweens serve both directions, so each
 * play sets its own duration first. The static follows the component that awoke last.
 */
#include "ui/ingame/show_message.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween_kinds.h"

engine::Ref<ShowMessage> ShowMessage::msg;

namespace {

constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 1.0f;

} // namespace

void ShowMessage::resetStatics() {
  msg.reset();
}

void ShowMessage::describe(engine::ClassBuilder<ShowMessage>& c) {
  c.field("guiText", &ShowMessage::guiText)
      .field("msgPanel", &ShowMessage::msgPanel)
      .field("ta", &ShowMessage::ta)
      .field("showTime", &ShowMessage::showTime)
      .method("showMsg", &ShowMessage::showMsg)
      .method("PlayAlphaBack", &ShowMessage::PlayAlphaBack);
}

void ShowMessage::awake() {
  msg = this;
}

void ShowMessage::onDestroy() {
  // Only the current holder clears the static: a line destroyed after a newer one awoke must not
  // hide the newer one.
  if (msg.get() == this) msg.reset();
}

void ShowMessage::showMsg(const std::string& message) {
  engine::log::info(message);
  text = message;
  if (auto* label = guiText.get()) label->setText(message);
  if (auto* panel = msgPanel.get()) panel->setActive(true);
  for (auto& tween : ta)
    if (auto* t = tween.get()) {
      t->duration = kFadeIn;
      t->playForward();
    }
  // With a `showTime` of 4 the fade-out starts after 2 s and is over at 3 s.
  engine::World::get().invoke(*this, "PlayAlphaBack", showTime - 2.0f);
}

void ShowMessage::PlayAlphaBack() {
  for (auto& tween : ta)
    if (auto* t = tween.get()) {
      t->duration = kFadeOut;
      t->playReverse();
    }
}
