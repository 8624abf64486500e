/*
 * Sells fixed equipment bundles from the table kPacks. A button press arrives in ShopBtnResponse,
 * which turns the button's number into a table row, pays through Shop::Buy and then adds the
 * counts to the props of GameR::propManager. The header is refreshed last, once coins and counts
 * have changed.
 */
#include "ui/menus/armory/shop_ui.h"

#include "engine/core/log.h"
#include "game/state/game_r.h"
#include "game/state/prop_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/common_ui.h"

engine::Ref<ShopUI> ShopUI::shopUIScript;

namespace {

struct Pack {
  int coins;
  // Of the grenade, glove and armour lists.
  int index;
  int grenades, gloves, armour, decoys, medical;
};
// The row order follows the button numbers: "buy1" is row 0, which costs 20000 and uses list index
// 2.
constexpr Pack kPacks[] = {{20000, 2, 10, 5, 5, 5, 10},
                           {15000, 1, 10, 5, 5, 5, 10},
                           {10000, 0, 10, 5, 5, 5, 10},
                           {5000, 0, 5, 2, 2, 2, 5}};

// Adds to the count already held, so repeated purchases add up; a null prop is skipped.
void addTo(PropR* prop, int n) {
  if (prop) prop->setCount(prop->count + n, false);
}

} // namespace

void ShopUI::resetStatics() {
  shopUIScript.reset();
}

void ShopUI::describe(engine::ClassBuilder<ShopUI>& c) {
  c.field("shopObj", &ShopUI::shopObj).method("ShopBtnResponse", &ShopUI::ShopBtnResponse);
}

void ShopUI::awake() {
  shopUIScript = this;
}

void ShopUI::onDestroy() {
  if (shopUIScript.get() == this) shopUIScript.reset();
  engine::log::info("Weapon UI Destroy");
}

void ShopUI::ShowShop(bool bShow) {
  uiHelpers::setActive(shopObj, bShow);
}

void ShopUI::ShopBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name.rfind("buy", 0) != 0) return;
  auto n = BtnClick::numberAfter(name, "buy");
  if (!n) return; // told by the reader
  // Keeps *n - 1 within the four rows, 0 to 3.
  if (*n < 1 || *n > 4) {
    engine::log::warning("ShopUI: no pack \"" + name + "\"");
    return;
  }
  const Pack& pack = kPacks[*n - 1];
  PropManagerR* table = GameR::propManager.get();
  // The table is tested first, so no purchase is started when there is nowhere to put the goods.
  if (!table || Shop::Buy(1, pack.coins, true) <= 0) return;
  addTo(table->getGrenade(pack.index), pack.grenades);
  // Buying a pack also selects its grenade, and likewise its glove and armour below.
  table->setCurSelectedGrenade(pack.index);
  addTo(table->getGlove(pack.index), pack.gloves);
  table->setCurSelectedGlove(pack.index);
  addTo(table->getArmor(pack.index), pack.armour);
  table->setCurSelectedArmor(pack.index);
  addTo(table->decoy, pack.decoys);
  addTo(table->medical, pack.medical);
  if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
}
