#pragma once

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"

// A bomb of the bomb-defusal mission, a scene object tagged "BombBreak": "Breaked" (from the
// HUD's full defuse bar) defuses and removes it; when the bomb mission of this scene is lost
// it explodes in the next frame. Main thread only.
class BreakBomb : public engine::Component {
public:
  bool bBreaked = false;
  engine::TemplateRef explosionEffect;
  bool bDestroy = false;

  void Breaked();

  void update() override;

  static void describe(engine::ClassBuilder<BreakBomb>& c);
};
