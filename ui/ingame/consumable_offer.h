#pragma once

#include <functional>
#include <string>

#include "game/state/game_state.h"

namespace engine {
class GameObject;
class Tween;
} // namespace engine

// What the grenade and medical-pack offers share: a panel shown with the weapons music and its
// tween, and two buttons. They differ only in their state and the reward they ask for.
namespace consumable_offer {

// True opens the panel over the mission in `state`; false closes it.
void show(engine::GameObject* panel, engine::Tween* tween, bool show, GameState state);

// "Close" closes the panel by `close` and returns to play; "Watch" asks for the rewarded
// advertisement of `code`, the offer staying open while the hand-out adds the items.
void answer(const std::string& name, const std::function<void()>& close, int code,
            const char* item);

} // namespace consumable_offer
