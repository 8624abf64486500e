/*
 * Runs a dialog that raises the player's defence by one level, either for coins or as a reward.
 * The panel copy is made in awake(); start() then hides it and publishes the component in a
 * static, where the click router's handler finds it. Show() borrows the global game state and puts
 * the earlier one back on closing. Both ways of paying meet in levelUp(), which writes the level
 * to the player and redraws the labels from there.
 */
#include "ui/menus/defense_ui.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/player/player_r_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/menus/defense_price.h"
#include "ui/menus/panel_all.h"
#include "ui/menus/string_zn.h"

engine::Ref<DefenseUI> DefenseUI::defenseUIScript;
int DefenseUI::result{};

namespace {

// A missing root is passed over silently, while a missing child or a child without a Label is
// logged and leaves the panel as it was.
void setLabel(engine::GameObject* root, const char* child, const std::string& text) {
  if (!root) return;
  engine::GameObject* o = root->findChild(child);
  engine::Label* label = o ? o->get<engine::Label>() : nullptr;
  if (label)
    label->setText(text);
  else
    engine::log::warning(std::string("DefenseUI: the panel has no label \"") + child + "\"");
}

} // namespace

void DefenseUI::resetStatics() {
  defenseUIScript.reset();
  // Zero stands for a win, so the reset has to write -1 instead of going back to the static's
  // initial value.
  result = -1;
}

void DefenseUI::route() {
  BtnClick::setScreenHandler(GameState::DEFENSEDLG, [] {
    // The dialog is looked up at the click and not captured, so the row can outlive it: with the
    // static empty the click does nothing.
    if (DefenseUI* dialog = DefenseUI::defenseUIScript.get()) dialog->DefenseBtnResponse();
  });
}

void DefenseUI::describe(engine::ClassBuilder<DefenseUI>& c) {
  c.method("DefenseBtnResponse", &DefenseUI::DefenseBtnResponse)
      .method("Show", &DefenseUI::Show)
      .method("Reward", &DefenseUI::Reward);
}

void DefenseUI::awake() {
  if (!defenseUIObj) defenseUIObj = PanelAll::InstantiateDialog(kTemplate, gameObject());
  if (engine::GameObject* copy = defenseUIObj.get()) {
    effectPos = copy->findChild("bg/BG_Glow_00/EffectPos");
    if (engine::GameObject* a = copy->findChild("AvoidAd")) avoid = a->get<engine::Label>();
  }
}

void DefenseUI::start() {
  route();
  defenseUIScript = this;
  if (engine::GameObject* copy = defenseUIObj.get()) {
    copy->setActive(false);
    ts = copy->get<engine::Tween>();
  }
}

void DefenseUI::onDestroy() {
  // Compared first, because another instance may have put itself into the static already and must
  // stay reachable.
  if (defenseUIScript.get() == this) defenseUIScript.reset();
}

void DefenseUI::Show(bool bShow) {
  AudioManager* audio = AudioManager::Instance.get();
  if (bShow) {
    if (engine::Tween* tween = ts.get()) {
      tween->resetToBeginning();
      tween->playForward();
    }
    AdsManager::HideBanner();
    if (audio) audio->PlayWeapons();
    // Has to be read before the next line overwrites it, as closing restores this value and also
    // picks the banner and music by it.
    preGameState = GameR::gameState;
    GameR::gameState = GameState::DEFENSEDLG;
  } else {
    // In a map scene the dialog opened over play, which has no banner and keeps its music.
    if (preGameState != GameState::GAMEPLAY && preGameState != GameState::GUIDEPLAY) {
      AdsManager::ShowBanner();
      if (audio) audio->PlayMenu();
    } else {
      AdsManager::HideBanner();
    }
    if (audio) audio->StopWeapons();
    GameR::gameState = preGameState;
  }
  if (engine::GameObject* copy = defenseUIObj.get()) copy->setActive(bShow);
  UpdateData();
}

void DefenseUI::UpdateData() {
  PlayerR* player = PlayerRManager::player.get();
  engine::GameObject* copy = defenseUIObj.get();
  if (!player || !copy) return;
  int level = player->deflevel();
  setLabel(copy, "Defense", StringZn::Format(StringZn::DefenseLevel, level));
  // At level 3 the text names level 4 and needCoinsUpgrade(4). The "Upgrade" click computes its
  // price from the same level + 1, so both places have to change together.
  setLabel(copy, "DefenseDesc",
           StringZn::Format(StringZn::UpgradeToNeed,
                            {std::to_string(level + 1),
                             std::to_string(defensePrice::needCoinsUpgrade(level + 1))}));
  if (engine::Label* label = avoid.get())
    label->setText(StringZn::Format(StringZn::AvoidAd, {defensePrice::avoidedShare(*player)}));
}

void DefenseUI::UpgradeEffect() {
  engine::GameObject* at = effectPos.get();
  auto& world = engine::World::get();
  if (!at || !world.content()) return;
  engine::TemplateRef tpl = world.content()->loadTemplate(kEffect);
  if (!tpl) {
    engine::log::warning(std::string("DefenseUI: no upgrade effect \"") + kEffect + "\"");
    return;
  }
  // The effect becomes a child of effectPos, and `go` refers to the latest one only.
  go = world.instantiate(tpl, at->transform().position(), at->transform().rotation(), at);
}

void DefenseUI::levelUp() {
  PlayerR* player = PlayerRManager::player.get();
  if (!player) return;
  // The level is stored before UpdateData(), which reads it back from the player; the other order
  // would show the old level and price.
  player->setDefLevel(player->deflevel() + 1);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayUpgrade();
  UpdateData();
  UpgradeEffect();
}

void DefenseUI::DefenseBtnResponse() {
  engine::log::info("DefenseBtnResponse");
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    Show(false);
  } else if (name == "Free") {
    // No level is given at this point; Reward() is the entry that adds it.
    AdsManager::ShowRewardAds(9, "Defense");
  } else if (name == "Upgrade") {
    PlayerR* player = PlayerRManager::player.get();
    if (!player) return;
    // Only a positive result from Buy counts as paid; with zero or less the level and the labels
    // stay as they are.
    if (Shop::Buy(1, defensePrice::needCoinsUpgrade(player->deflevel() + 1), false) > 0) levelUp();
  }
}

void DefenseUI::Reward() {
  levelUp();
}
