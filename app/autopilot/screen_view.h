#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

// What a person holding the phone can see of the screen: the active widgets of every UI layer,
// their rectangles and their texts. Reads only; main thread.
class ScreenView {
public:
  // Names of the active clickable widgets, topmost first; valid until the next look.
  static const std::vector<std::string>& clickable();
  // True while an object of that name is up on the screen (active, in any UI layer). A name
  // may be the end of the object's path ("ClipCount/GunClip").
  static bool shows(std::string_view name);
  // The text an active label of that name (or end of path) shows.
  static std::optional<std::string> text(std::string_view name);
  // True when the point lies on no active clickable widget, so a touch there reaches only the
  // raw touch readers (the look drag).
  static bool isFree(glm::vec2 point);
};
