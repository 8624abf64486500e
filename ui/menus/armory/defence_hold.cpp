/*
 * Turns a held button into a stream of small payments toward the next defence level. refresh()
 * loads the bar from the player record, step() takes coins and moves the bar, and storeProgress()
 * writes the bar back. Between those calls the bar widget itself holds the progress, while the
 * coins are already gone from the record. A full bar raises the level and starts over from zero.
 */
#include "ui/menus/armory/defence_hold.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/time.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/game_string_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/common_ui.h"

namespace {

// Replaces the first mark only, and returns the text unchanged when it has none.
std::string replaced(std::string text, char mark, const std::string& value) {
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 1, value);
  return text;
}

// A missing bar reads as 0, so the labels then ask for the full price.
float barValue(const engine::Ref<engine::ProgressBar>& bar) {
  return bar ? bar->value() : 0.0f;
}

void needLabels(DefenceHold& d, int level, int cost, float bar) {
  using engine::text::formatInt;
  // The cast drops the fraction: a cost of 333 with the bar at 0.5 leaves 166.
  const int left = static_cast<int>((1.0f - bar) * static_cast<float>(cost));
  uiHelpers::setText(d.needCoins, formatInt(left));
  uiHelpers::setText(
      d.nd, replaced(replaced(GameStringR::upgradeLevelNeedCoins, '$', formatInt(level + 1)), 'c',
                     formatInt(left)));
}

} // namespace

bool DefenceHold::refresh() {
  PlayerR* p = uiHelpers::player();
  if (!p) return false;
  const int level = p->level;
  using engine::text::formatInt;
  uiHelpers::setText(leftDefenseV, formatInt(level));
  uiHelpers::setText(rightDefenseV, formatInt(level + 1));
  const int cost = NumericalZombieModeManager::needCoinsUpgrade(level + 1);
  // The coins left are counted from the bar as it stood before the refresh.
  uiHelpers::setText(needCoins, formatInt(static_cast<int>((1.0f - barValue(defenseSlider)) *
                                                           static_cast<float>(cost))));
  if (engine::ProgressBar* bar = defenseSlider.get()) bar->setValue(p->levelUpgrade);
  const float now = barValue(defenseSlider);
  uiHelpers::setText(
      nd, replaced(replaced(GameStringR::upgradeLevelNeedCoins, '$', formatInt(level + 1)), 'c',
                   formatInt(static_cast<int>((1.0f - now) * static_cast<float>(cost)))));
  const int zombieLevel = GameR::modeManager ? GameR::modeManager->zombieModeLevel : 0;
  uiHelpers::setText(tjUpgradeTo, GameStringR::tjUpgradeTo + formatInt(zombieLevel));
  return level < zombieLevel;
}

void DefenceHold::step() {
  const float now = static_cast<float>(engine::Time::time());
  // Limits the pace to one step per intervalTime. preTime moves only after a paid step, so a
  // refused one is tried again at the next call.
  if (!(now - preTime > intervalTime)) return;
  PlayerR* p = uiHelpers::player();
  engine::ProgressBar* bar = defenseSlider.get();
  if (!p || !bar) return;
  const int cost = NumericalZombieModeManager::needCoinsUpgrade(p->level + 1);
  engine::log::info("Upgrade Need Total Coins:" + engine::text::formatInt(cost));
  // At a cost of 1000 a step takes 20 coins. From an empty bar 17 steps reach the end (16 give
  // 0.96), so 340 coins are paid. A step that would leave exactly 0 coins is refused too: 20 coins
  // are too few here, 21 are enough.
  const int rest = p->coins - cost / 50;
  if (rest <= 0) {
    uiHelpers::toast(GameStringR::noCoins);
    return;
  }
  p->setCoins(rest);
  bar->setValue(bar->value() + kStep);
  if (bar->value() >= 1.0f) {
    uiHelpers::toast(
        replaced(GameStringR::upgradeSuccess, '$', engine::text::formatInt(p->level + 1)));
    // The toast above has to come first, as it reads the old level. The stored progress must be 0
    // before refresh(), which copies it into the bar.
    p->setLevel(p->level + 1);
    p->setLevelUpgrade(0);
    refresh();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayUpgrade();
    bar->setValue(0);
  }
  needLabels(*this, p->level, cost, bar->value());
  engine::log::info("ncs:" + engine::text::formatInt(cost));
  engine::log::info("defenseSlider:" + engine::text::formatFloat(1.0f - bar->value()));
  preTime = now;
  if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
  if (GameSoundResR* sounds = GameSoundResR::gameSoundRes.get()) sounds->PlayUpgrading();
}

// Must run before the next refresh() if the progress is to survive, because step() clears
// levelUpgrade on a level-up but doesn't store partial progress there.
void DefenceHold::storeProgress() const {
  if (PlayerR* p = uiHelpers::player()) p->setLevelUpgrade(barValue(defenseSlider));
}
