/*
 * Finds the root object of the scene's widget tree and builds dialogs from templates beneath it. A
 * missing root only changes the parent to the caller's fallback, while a missing template ends the
 * call with null, so callers must check the result.
 */
#include "ui/menus/panel_all.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

engine::GameObject* PanelAll::GetPanelAll() {
  // Inactive roots count too: a scene may keep its widget tree hidden while it loads.
  for (engine::GameObject* o : engine::World::get().objects(true))
    if (!o->isDestroyed() && o->get<PanelAll>()) return o;
  return nullptr;
}

engine::GameObject* PanelAll::InstantiateDialog(const std::string& name,
                                                engine::GameObject* fallback) {
  auto& world = engine::World::get();
  const std::string path = std::string("UIPrefs/") + name;
  engine::GameObject* root = GetPanelAll();
  if (!root) {
    engine::log::warning("PanelAll: no widget root for the dialog \"" + path +
                         "\"; it stays with its component");
    root = fallback;
  }
  // Without a content store the reference stays empty and takes the same error path as a template
  // that is missing.
  engine::TemplateRef tpl =
      world.content() ? world.content()->loadTemplate(path) : engine::TemplateRef{};
  if (!tpl) {
    engine::log::error("PanelAll: missing dialog template \"" + path + "\"");
    return nullptr;
  }
  engine::GameObject* copy = world.instantiate(tpl, root, false);
  if (copy) copy->transform().setLocalPosition(glm::vec3(0.0f));
  return copy;
}
