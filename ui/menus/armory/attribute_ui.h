#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class ProgressBar;
} // namespace engine

// The armory's attribute tab: the competitive record, the elite kills, the zombie-mode level
// and the defence level with its progress; "Upgrade..." opens the hold-to-upgrade dialog.
// Reached through its static.
class AttributeUI : public engine::Component {
public:
  static engine::Ref<AttributeUI> attributeUIScript;

  engine::Ref<engine::GameObject> attributeObj;
  engine::Ref<engine::Label> cmode, zmode, emode, level;
  engine::Ref<engine::ProgressBar> defense;

  void ShowAttribute(bool bShow);
  void AttributeBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<AttributeUI>& c);
};
