/*
 * Fills the attribute panel from the player record and the mode manager each time it is shown.
 * Nothing is refreshed while it stays open, so a change made meanwhile needs another
 * ShowAttribute(true). The one button handler only passes on to the upgrade dialog.
 */
#include "ui/menus/armory/attribute_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/upgrade_ui.h"

engine::Ref<AttributeUI> AttributeUI::attributeUIScript;

void AttributeUI::resetStatics() {
  attributeUIScript.reset();
}

void AttributeUI::describe(engine::ClassBuilder<AttributeUI>& c) {
  c.field("attributeObj", &AttributeUI::attributeObj)
      .field("cmode", &AttributeUI::cmode)
      .field("zmode", &AttributeUI::zmode)
      .field("emode", &AttributeUI::emode)
      .field("level", &AttributeUI::level)
      .field("defense", &AttributeUI::defense)
      .method("AttributeBtnResponse", &AttributeUI::AttributeBtnResponse);
}

void AttributeUI::awake() {
  attributeUIScript = this;
}

void AttributeUI::onDestroy() {
  if (attributeUIScript.get() == this) attributeUIScript.reset();
  engine::log::info("Weapon UI Destroy");
}

void AttributeUI::ShowAttribute(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(attributeObj, false);
    return;
  }
  uiHelpers::setActive(attributeObj, true);
  PlayerR* p = uiHelpers::player();
  // Without a player record the panel is open by now, but its labels keep their former text.
  if (!p) return;
  using engine::text::formatInt;
  std::string record = GameStringR::TJResult;
  // The letters a to d are placeholders, replaced wherever they occur: "a-b" with 12 wins and 3
  // losses becomes "12-3". The template can't use these letters in its wording. The loop ends
  // because the inserted numbers contain none of them.
  for (auto [mark, value] : {std::pair{'a', p->CWin}, std::pair{'b', p->CLost},
                             std::pair{'c', p->CKills}, std::pair{'d', p->CHeadShots}})
    for (size_t at; (at = record.find(mark)) != std::string::npos;)
      record.replace(at, 1, formatInt(value));
  uiHelpers::setText(cmode, record);
  uiHelpers::setText(emode, GameStringR::TJBestResult + formatInt(p->EKills));
  uiHelpers::setText(
      zmode, "LV:" + formatInt(GameR::modeManager ? GameR::modeManager->zombieModeLevel : 0));
  uiHelpers::setText(level, formatInt(p->level));
  if (engine::ProgressBar* bar = defense.get()) bar->setValue(p->levelUpgrade);
}

void AttributeUI::AttributeBtnResponse() {
  // A prefix test: rfind() may match only at position 0, so a name with more text after "Upgrade"
  // passes too.
  if (BtnClick::btnname.rfind("Upgrade", 0) != 0) return;
  if (UpgradeUI* dialog = UpgradeUI::upgradeUIScript.get()) dialog->ShowUpgrade(true);
}
