#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Panel;
}

// Makes a stretched scroll panel's scale uniform shortly after its screen shows while its clip
// region keeps covering the stretched area. The variants 2 and 3 do only part of the work:
// 2 keeps the clip range, 3 only stretches the clip range. All fields are filled by the
// adjustment itself.
class SubPanelPosition : public engine::Component {
public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> child;
  float ScaleSize = 0;
  float rateX = 0;
  float rateY = 0;
  engine::Ref<engine::Panel> PanelScript;

  virtual void SetPanel();

  void start() override;
  static void describe(engine::ClassBuilder<SubPanelPosition>& c);

protected:
  // The uniform rescale; `clip` also scales the clip range by the rates.
  void makeUniform(bool clip);
};

class SubPanelPosition2 : public SubPanelPosition {
public:
  using Base = SubPanelPosition;
  void SetPanel() override;
  static void describe(engine::ClassBuilder<SubPanelPosition2>& c);
};

class SubPanelPosition3 : public SubPanelPosition {
public:
  using Base = SubPanelPosition;
  void SetPanel() override;
  static void describe(engine::ClassBuilder<SubPanelPosition3>& c);
};
