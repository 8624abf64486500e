#pragma once

namespace engine {
class GameObject;
}

// The first-person rig as what it carries sees it: what leaves the player's hands (a rocket, a
// thrown grenade) brushes the rig first and must not go off there.
namespace ownRig {

// True for the object tagged "Player" and what is below it, and for the rest of the rig (the
// camera and the weapon holder sit beside the player under the rig's root).
bool contains(const engine::GameObject* o);

} // namespace ownRig
