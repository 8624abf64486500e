/*
 * Tells whether an object belongs to the player's rig, first by the tag on it or its parents, then
 * by the main camera's root.
 */
#include "game/player/own_rig.h"

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"

namespace ownRig {

bool contains(const engine::GameObject* o) {
  if (!o) return false;
  for (const engine::GameObject* p = o; p; p = p->parent())
    if (p->compareTag("Player")) return true;
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* rig = cam ? cam->gameObject()->root() : nullptr;
  // A camera without a parent is its own root and marks no rig.
  return rig && rig != cam->gameObject() && o->isChildOf(*rig);
}

} // namespace ownRig
