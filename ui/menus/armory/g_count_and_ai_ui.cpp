/*
 * Keeps the count and AI panel hidden: awake registers the component in its static and switches
 * the panel off, and ShowQAiCountSetting acts only on false, so nothing here turns it on.
 */
#include "ui/menus/armory/g_count_and_ai_ui.h"

#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tween_kinds.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<GCountAndAiUI> GCountAndAiUI::gCountAndAiUI;

void GCountAndAiUI::resetStatics() {
  gCountAndAiUI.reset();
}

void GCountAndAiUI::describe(engine::ClassBuilder<GCountAndAiUI>& c) {
  c.field("settingGCAIUI", &GCountAndAiUI::settingGCAIUI)
      .field("eCount", &GCountAndAiUI::eCount)
      .field("eAiSlider", &GCountAndAiUI::eAiSlider)
      .field("ts", &GCountAndAiUI::ts)
      .method("ResponseShowQAiCountSettingBtn", &GCountAndAiUI::ResponseShowQAiCountSettingBtn);
}

void GCountAndAiUI::awake() {
  gCountAndAiUI = this;
  uiHelpers::setActive(settingGCAIUI, false);
}

void GCountAndAiUI::onDestroy() {
  // A newer panel may already have taken the static in its awake, so only an entry of its own is
  // cleared.
  if (gCountAndAiUI.get() == this) gCountAndAiUI.reset();
}

void GCountAndAiUI::ShowQAiCountSetting(bool bShow) {
  if (!bShow) uiHelpers::setActive(settingGCAIUI, false);
}
