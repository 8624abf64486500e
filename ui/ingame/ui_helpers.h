#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/widgets/label.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"
#include "ui/ingame/show_message.h"

// Small null-safe steps the screens share: an authored link that is missing in the scene at
// hand is skipped, never dereferenced. Main thread only.
namespace uiHelpers {

// The run's player record; null before the game-state start-up has made it.
inline PlayerR* player() {
  return PlayerRManager::player.get();
}

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

// Shows or hides the object that carries a component.
template <class T> void setActiveOf(const engine::Ref<T>& component, bool active) {
  if (T* c = component.get()) c->gameObject()->setActive(active);
}

inline void setText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->setText(text);
}

// A line on the scene's toast, when the scene has one.
inline void toast(const std::string& text) {
  if (ShowMessage* line = ShowMessage::msg.get()) line->showMsg(text);
}

} // namespace uiHelpers
