/*
 * Advances a wipe whose whole state, the step size and two phase flags, belongs to the caller.
 */
#include "ui/menus/armory/map_wipe.h"

#include "engine/widgets/sprite.h"

namespace mapWipe {

namespace {
constexpr float kStepChange = 0.01f;
} // namespace

bool step(engine::Sprite& picture, float& a, bool& bChange, bool& bOpen, const std::string& mapName,
          float closedBelow) {
  if (bChange) {
    picture.setFillAmount(picture.fillAmount() - a);
    a += kStepChange;
    if (picture.fillAmount() < closedBelow) {
      picture.setSpriteName(mapName);
      bChange = false;
      bOpen = true;
    }
  }
  // The step that finishes closing has just set bOpen, so the same call already opens the new
  // picture by one step.
  if (!bOpen) return false;
  picture.setFillAmount(picture.fillAmount() + a);
  a -= kStepChange;
  if (picture.fillAmount() != 1.0f) return false;
  bOpen = false;
  return true;
}

} // namespace mapWipe
