/*
 * Half a second after `start`, a timed call by name reaches the `SetPanel` of the actual variant.
 * Two variants share `makeUniform`, which lifts the panel and its first child out of the
 * hierarchy, sets the panel's scale to its z value on every axis and puts both back. The third
 * leaves the scale alone and works on the clip range only.
 */
#include "ui/ingame/sub_panel_position.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "ui/ingame/adjust_gui.h"

void SubPanelPosition::describe(engine::ClassBuilder<SubPanelPosition>& c) {
  // A virtual call: each variant answers the same timed call by name.
  c.method("SetPanel", &SubPanelPosition::SetPanel);
}
void SubPanelPosition2::describe(engine::ClassBuilder<SubPanelPosition2>& /*c*/) {}
void SubPanelPosition3::describe(engine::ClassBuilder<SubPanelPosition3>& /*c*/) {}

void SubPanelPosition::start() {
  engine::World::get().invoke(*this, "SetPanel", 0.5);
}

void SubPanelPosition::makeUniform(bool clip) {
  engine::GameObject* self = gameObject();
  parent = self->parent();
  child = self->childCount() > 0 ? self->child(0) : nullptr;
  PanelScript = self->get<engine::Panel>();
  self->setParent(nullptr, true);
  // The child is taken out as well, so that the panel's new scale is not passed on to it.
  if (auto* c = child.get()) c->setParent(nullptr, true);
  glm::vec3 s = self->transform().localScale();
  // z is the divisor of both rates. When it is zero the two objects are only put back, with scale
  // and clip range unchanged.
  if (s.z == 0) {
    self->setParent(parent.get(), true);
    if (auto* c = child.get()) c->setParent(self, true);
    return;
  }
  rateX = s.x / s.z;
  rateY = s.y / s.z;
  ScaleSize = s.z;
  if (clip)
    if (auto* panel = PanelScript.get()) {
      glm::vec4 r = panel->getClipRange();
      // This makes up for the scale change: at a scale of (1.5, 1, 1) `rateX` is 1.5 and a width
      // of 400 becomes 600, so 600 * 1 covers what 400 * 1.5 did.
      panel->setClipRange({r.x * rateX, r.y * rateY, r.z * rateX, r.w * rateY});
    }
  self->transform().setLocalScale({s.z, s.z, s.z});
  self->setParent(parent.get(), true);
  if (auto* c = child.get()) c->setParent(self, true);
}

void SubPanelPosition::SetPanel() {
  makeUniform(true);
}

void SubPanelPosition2::SetPanel() {
  makeUniform(false);
}

// Uses the screen's stretch factors instead of the panel's own scale, so nothing has to be
// detached.
void SubPanelPosition3::SetPanel() {
  auto* panel = gameObject()->get<engine::Panel>();
  if (!panel) return;
  glm::vec4 r = panel->getClipRange();
  panel->setClipRange({r.x * AdjustGui::xScale, r.y * AdjustGui::yScale, r.z * AdjustGui::xScale,
                       r.w * AdjustGui::yScale});
}
