/*
 * Makes a dialog's object from the template that fits the screen, and logs and cleans up when that
 * fails.
 */
#include "sdk/ads/sdk_dialog_frame.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"

const char* SdkDialogFrame::templateFor(const char* portrait, const char* landscape) {
  // A square screen, such as 1000 by 1000, counts as landscape.
  return engine::Screen::width() < engine::Screen::height() ? portrait : landscape;
}

engine::GameObject* SdkDialogFrame::instantiate(const char* name) {
  engine::World& world = engine::World::get();
  engine::Content* content = world.content();
  engine::TemplateRef tpl = content ? content->loadTemplate(name) : engine::TemplateRef();
  return tpl ? world.instantiate(tpl) : nullptr;
}

void SdkDialogFrame::fail(engine::GameObject* object, const char* name, const char* what) {
  engine::log::error(std::string("AD: no ") + what + " template \"" + name + "\"");
  // There is an object here only when the template was made but lacked the dialog component.
  if (object) engine::World::get().destroy(object);
}
