#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Fits a scroll view's clip region to the stretched screen shortly after its screen shows: the
// clip size follows the stretch and the clip offset is put at `tTran`.
class ScrollViewPanel : public engine::Component {
public:
  engine::Ref<engine::GameObject> tTran;

  void AdjustSoftClip();

  void start() override;
  static void describe(engine::ClassBuilder<ScrollViewPanel>& c);
};
