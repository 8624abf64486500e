/*
 * Refits a scroll panel's clip region once, one second after `start`. `AdjustSoftClip` takes the
 * panel out of its parent to read its scale, stretches the clip size by the `AdjustGui` factors
 * and derives the clip offset from the target's position and that scale. Panel and target are both
 * put back under their parents before it returns.
 */
#include "ui/ingame/scroll_view_panel.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "ui/ingame/adjust_gui.h"

namespace {

std::string vecText(glm::vec2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
std::string vecText(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string vecText(glm::vec4 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
         ", " + std::to_string(v.w) + ")";
}

} // namespace

void ScrollViewPanel::describe(engine::ClassBuilder<ScrollViewPanel>& c) {
  c.field("tTran", &ScrollViewPanel::tTran)
      .method("AdjustSoftClip", &ScrollViewPanel::AdjustSoftClip);
}

void ScrollViewPanel::start() {
  engine::World::get().invoke(*this, "AdjustSoftClip", 1.0);
}

void ScrollViewPanel::AdjustSoftClip() {
  auto* panel = gameObject()->get<engine::Panel>();
  engine::GameObject* target = tTran.get();
  // Tested before the first reparenting, so this return leaves the hierarchy as it was.
  if (!panel || !target) {
    engine::log::warning("ScrollViewPanel: \"" + gameObject()->path() +
                         "\" needs a panel and tTran");
    return;
  }
  engine::GameObject* self = gameObject();
  engine::GameObject* parent = self->parent();
  self->setParent(nullptr, true);
  glm::vec3 p = target->transform().position();
  glm::vec3 s = self->transform().localScale();
  // `std::to_string` prints six decimals, so a scale of 0.0000004 would read as 0.000000; enlarged
  // a billion times it reads as about 400.
  engine::log::info("soft clip scale:" + vecText(s * 1000000000.0f));
  engine::log::info("panel.clipRange:" + vecText(panel->getClipRange()));
  engine::log::info("panel.clipOffset:" + vecText(panel->getClipOffset()));
  engine::log::info("tTran.position:" + vecText(p));
  self->setParent(parent, true);

  engine::GameObject* targetParent = target->parent();
  target->setParent(nullptr, true);
  glm::vec4 r = panel->getClipRange();
  // Only z and w, the size, are stretched: with an `xScale` of 1.5 a width of 400 becomes 600.
  panel->setClipRange({r.x, r.y, r.z * AdjustGui::xScale, r.w * AdjustGui::yScale});
  engine::log::info("AdjustGui.xScal:" + std::to_string(AdjustGui::xScale));
  engine::log::info("pos.x:" + std::to_string(p.x));
  engine::log::info("scale.x:" + std::to_string(s.x));
  // Dividing by the scale turns the position into the panel's own units: 1.2 at a scale of 0.004
  // gives an offset of 300. A zero on either axis keeps the old offset.
  if (s.x != 0 && s.y != 0) panel->setClipOffset({p.x / s.x, p.y / s.y});
  engine::log::info("panel.clipOffset:" + vecText(panel->getClipOffset()));
  target->setParent(targetParent, true);
}
