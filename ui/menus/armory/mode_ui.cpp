/*
 * Lets the player pick a mode and moves on to the armory frame. Each mode button writes the mode
 * manager's current mode and redraws the markers from it, so the markers follow the manager, not
 * the button. "BeginButtom" hides this screen, shows the frame and refreshes the header.
 */
#include "ui/menus/armory/mode_ui.h"

#include "engine/core/log.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/common_ui.h"

engine::Ref<ModeUI> ModeUI::modeUIScript;

void ModeUI::resetStatics() {
  modeUIScript.reset();
}

void ModeUI::describe(engine::ClassBuilder<ModeUI>& c) {
  c.field("modeUI", &ModeUI::modeUI)
      .field("selecteds", &ModeUI::selecteds)
      .method("ModeBtnResponse", &ModeUI::ModeBtnResponse);
}

void ModeUI::awake() {
  modeUIScript = this;
  uiHelpers::setActive(modeUI, false);
  // Whoever loads the scene can set the state to MODE beforehand; the panel hidden just above is
  // then shown at once.
  if (GameR::gameState == GameState::MODE) ShowMode(true);
}

void ModeUI::onDestroy() {
  if (modeUIScript.get() == this) modeUIScript.reset();
}

void ModeUI::ShowMode(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(modeUI, false);
    return;
  }
  uiHelpers::setActive(modeUI, true);
  GameR::gameState = GameState::MODE;
  ShowSelecteds();
}

void ModeUI::ShowSelecteds() {
  for (auto& marker : selecteds) uiHelpers::setActive(marker, false);
  if (!GameR::modeManager) return;
  // The mode's enum value is the index into selecteds, so the markers must be listed in enum
  // order. The bounds check leaves all of them off for a mode beyond the list.
  auto at = static_cast<size_t>(GameR::modeManager->curMode);
  if (at < selecteds.size()) uiHelpers::setActive(selecteds[at], true);
}

void ModeUI::ModeBtnResponse() {
  const std::string& name = BtnClick::btnname;
  engine::log::info("competivebtn");
  ModeManagerR* modes = GameR::modeManager.get();
  if (name == "competivebtn") {
    engine::log::info("competivebtn");
    if (modes) modes->setCurMode(GameMode::CompetitiveMode);
    ShowSelecteds();
  } else if (name == "elitebtn") {
    if (modes) modes->setCurMode(GameMode::EliteMode);
    ShowSelecteds();
  } else if (name == "zombiebtn") {
    if (modes) modes->setCurMode(GameMode::ZombieMode);
    ShowSelecteds();
  } else if (name == "BeginButtom") {
    ShowMode(false);
    if (AESWComm* frame = AESWComm::aeswComm.get()) frame->ShowAESWComm(true);
    if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
  }
}
