/*
 * Detaches the listed children before destroying their grouping object, so the parts do not depend
 * on it; empty references are skipped.
 */
#include "game/player/remove_template_root.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

void RemoveTemplateRoot::describe(engine::ClassBuilder<RemoveTemplateRoot>& c) {
  c.field("children", &RemoveTemplateRoot::children);
}

void RemoveTemplateRoot::awake() {
  if (children.empty()) return;
  for (auto& child : children)
    if (engine::GameObject* o = child.get()) o->setParent(nullptr, true);
  engine::World::get().destroy(gameObject());
}
