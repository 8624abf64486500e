/*
 * Opens a paused weapon chooser and passes the pick on to the HUD. start() binds the close button
 * and the grid's buttons once; Show() then decides at each opening which of them are visible and
 * sizes the grid to fit. A click travels by object name through OnClickScrollViewLeft() to
 * SwitchWp() and ends in Hide(). Show() and Hide() belong in pairs, since one stops the global
 * time scale and the other restarts it.
 */
#include "ui/ingame/weapon_shop.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_text.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<WeaponShop> WeaponShop::Instance;

namespace {

constexpr const char* kButtonPrefix = "BtnWp";

} // namespace

void WeaponShop::resetStatics() {
  Instance.reset();
}

void WeaponShop::describe(engine::ClassBuilder<WeaponShop>& c) {
  c.field("WeaponShopPanel", &WeaponShop::WeaponShopPanel)
      .field("ScrollViewLeft", &WeaponShop::ScrollViewLeft)
      .method("Show", &WeaponShop::Show)
      .method("Hide", &WeaponShop::Hide);
}

void WeaponShop::awake() {
  Instance = this;
}

void WeaponShop::start() {
  engine::GameObject* grid = ScrollViewLeft.get();
  if (grid) leftGridLayoutGroup = grid->get<engine::UiGridLayout>();
  // The listeners hold this Ref and test it at click time instead of capturing a bare this.
  engine::Ref<WeaponShop> self(this);
  if (engine::GameObject* panel = WeaponShopPanel.get())
    if (engine::GameObject* close = panel->findChild("BtnClose"))
      if (auto* button = close->get<engine::UiButton>()) {
        button->onClick.removeAllListeners();
        button->onClick.addListener([self] {
          if (WeaponShop* shop = self.get()) shop->Hide();
        });
      }
  if (!grid) return;
  for (engine::GameObject* child : grid->children()) {
    auto* button = child->get<engine::UiButton>();
    if (!button) continue;
    // Copied into the listener, so a click reports the name the button had at start; a later
    // rename has no effect on it.
    std::string name = child->name();
    button->onClick.removeAllListeners();
    button->onClick.addListener([self, name] {
      if (WeaponShop* shop = self.get()) shop->OnClickScrollViewLeft(name);
    });
  }
  uiHelpers::setActive(WeaponShopPanel, false);
}

void WeaponShop::onDestroy() {
  // Another shop may have taken the static in its own awake() by now; then it is left alone.
  if (Instance.get() == this) Instance.reset();
}

void WeaponShop::Show() {
  uiHelpers::setActive(WeaponShopPanel, true);
  WeaponManagerR* weapons = GameR::weaponManager.get();
  engine::GameObject* grid = ScrollViewLeft.get();
  int owned = 0;
  for (int i = 0; i < kWeapons && grid; ++i) {
    engine::GameObject* button = grid->findChild(kButtonPrefix + engine::text::formatInt(i + 1));
    if (!button) continue;
    WeaponR* w = weapons ? weapons->GetWeapon(i) : nullptr;
    // A missing manager, a missing weapon or an inactive one hides the button, and only buttons
    // really shown count toward the height below.
    bool shown = w && w->Active();
    button->setActive(shown);
    if (!shown) continue;
    ++owned;
    if (engine::GameObject* label = button->findChild("TxtName"))
      if (auto* text = label->get<engine::UiText>()) text->setText(w->name);
  }
  // Two buttons a row and one row spare.
  engine::UiGridLayout* layout = leftGridLayoutGroup.get();
  if (layout && grid)
    if (auto* rect = grid->get<engine::RectTransform>()) {
      glm::vec2 size = rect->sizeDelta;
      // The division drops the remainder: 4 shown weapons give 3 row heights, and 5 give 3 as
      // well, the fifth button taking the last row.
      size.y = (layout->cellSize.y + layout->spacing.y) * static_cast<float>(owned / 2 + 1);
      rect->setSizeDelta(size);
    }
  engine::Time::setTimeScale(0);
}

void WeaponShop::Hide() {
  engine::Time::setTimeScale(1);
  uiHelpers::setActive(WeaponShopPanel, false);
}

void WeaponShop::OnClickScrollViewLeft(const std::string& name) {
  // A 7 read after the prefix becomes index 6, undoing the i + 1 in Show().
  std::optional<int> number = BtnClick::numberAfter(name, kButtonPrefix);
  if (!number) return;
  int index = *number - 1;
  if (index < 0 || index >= kWeapons) {
    engine::log::warning("WeaponShop: no weapon for the button \"" + name + "\"");
    return;
  }
  // SwitchWp() does nothing without a HUD, but Hide() still follows, so time runs again after the
  // click.
  SwitchWp(index);
  Hide();
}

void WeaponShop::SwitchWp(int index) {
  PlayUI* hud = PlayUI::playUIScript.get();
  if (!hud) return;
  hud->SwitchWp(index);
  hud->updatePlayData();
  WeaponManagerR* weapons = GameR::weaponManager.get();
  WeaponR* w = weapons ? weapons->GetWeapon(index) : nullptr;
  engine::log::info("WeaponShop: weapon " + engine::text::formatInt(index) + " (" +
                    (w ? w->name : std::string()) + ") in hand");
}
