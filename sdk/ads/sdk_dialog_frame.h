#pragma once

#include <string>

#include "engine/scene/game_object.h"

// What the kit's dialogs share when they open: each is made from one of two templates, portrait
// or landscape by the screen's shape, and is nothing without its own component on the made
// object. Main thread only.
class SdkDialogFrame {
public:
  // The template for the screen's shape now: portrait when narrower than tall.
  static const char* templateFor(const char* portrait, const char* landscape);

  // Makes the dialog and returns its component; null, with the error line
  // `AD: no <what> template "<name>"` and nothing left in the world, when the template is
  // missing or lacks the component.
  template <typename Dialog>
  static Dialog* open(const char* portrait, const char* landscape, const char* what);

private:
  static engine::GameObject* instantiate(const char* name);
  static void fail(engine::GameObject* object, const char* name, const char* what);
};

template <typename Dialog>
Dialog* SdkDialogFrame::open(const char* portrait, const char* landscape, const char* what) {
  const char* name = templateFor(portrait, landscape);
  engine::GameObject* object = instantiate(name);
  Dialog* dialog = object ? object->get<Dialog>() : nullptr;
  if (!dialog) fail(object, name, what);
  return dialog;
}
