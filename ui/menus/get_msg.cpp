#include "ui/menus/get_msg.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/menus/panel_all.h"

engine::Ref<GetMsg> GetMsg::getMsgScript;

namespace {

// The template's child of an item; the counted items have their own names.
std::string childOf(Good good) {
  switch (good) {
  case Good::BOMB:
    return "Bomb";
  case Good::Coin:
    return "Coins";
  case Good::Medical:
    return "Medical";
  default:
    return goodName(good);
  }
}

bool counted(Good good) {
  return good == Good::BOMB || good == Good::Coin || good == Good::Medical;
}

} // namespace

void GetMsg::resetStatics() {
  getMsgScript.reset();
}

void GetMsg::route() {
  BtnClick::setScreenHandler(GameState::GETMSG, [] {
    if (GetMsg* dialog = GetMsg::getMsgScript.get()) dialog->GetMsgBtnResponse();
  });
}

void GetMsg::describe(engine::ClassBuilder<GetMsg>& c) {
  c.method("GetMsgBtnResponse", &GetMsg::GetMsgBtnResponse);
}

void GetMsg::onEnable() {
  if (!getMsgObj) getMsgObj = PanelAll::InstantiateDialog(kTemplate, gameObject());
}

void GetMsg::start() {
  route();
  getMsgScript = this;
  if (engine::GameObject* copy = getMsgObj.get()) {
    copy->setActive(false);
    ts = copy->get<engine::Tween>();
  }
}

void GetMsg::onDestroy() {
  if (getMsgScript.get() == this) getMsgScript.reset();
}

void GetMsg::Show(bool bShow, Good good, int count) {
  if (bShow) curGood = good;
  showItem(bShow, good, count);
}

void GetMsg::showItem(bool bShow, std::optional<Good> good, int count) {
  if (bShow) {
    if (engine::Tween* tween = ts.get()) {
      tween->resetToBeginning();
      tween->playForward();
    }
    // A second grant while the dialog is open replaces its item; the state to give back stays
    // the one from before the first, or "OK" would leave the game in a closed dialog's state.
    if (GameR::gameState == GameState::GETMSG) {
      hideShownItem();
    } else {
      preGameState = GameR::gameState;
    }
    GameR::gameState = GameState::GETMSG;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayGet();
  } else {
    GameR::gameState = preGameState;
  }
  engine::GameObject* copy = getMsgObj.get();
  if (copy) copy->setActive(bShow);
  engine::log::info("Good:" + (good ? goodName(*good) : std::string("none")));
  if (!copy || !good) return;
  engine::GameObject* item = copy->findChild(childOf(*good));
  if (!item) {
    engine::log::warning("GetMsg: the dialog has no item \"" + childOf(*good) + "\"");
    return;
  }
  item->setActive(bShow);
  m_shownItem = bShow ? engine::Ref<engine::GameObject>(item) : engine::Ref<engine::GameObject>();
  if (!counted(*good)) return;
  if (engine::GameObject* countObj = item->findChild("Count"))
    if (auto* label = countObj->get<engine::Label>()) label->setText("X" + std::to_string(count));
}

void GetMsg::hideShownItem() {
  if (engine::GameObject* item = m_shownItem.get()) item->setActive(false);
  m_shownItem.reset();
}

void GetMsg::GetMsgBtnResponse() {
  if (BtnClick::btnname == "OK") Show(false, curGood, 0);
}

bool GetMsg::Open(Good good, int count) {
  GetMsg* dialog = getMsgScript.get();
  if (!dialog) {
    engine::log::info("GetMsg: no item-received dialog in this scene for " + goodName(good));
    return false;
  }
  dialog->Show(true, good, count);
  return true;
}

bool GetMsg::OpenGun(int gun) {
  GetMsg* dialog = getMsgScript.get();
  if (!dialog) {
    engine::log::info("GetMsg: no item-received dialog in this scene for gun " +
                      std::to_string(gun));
    return false;
  }
  std::optional<Good> good = goodOfGun(gun);
  if (good) {
    dialog->Show(true, *good, 0);
  } else {
    // A gun without a picture of its own: the dialog still opens, with no item. "OK" then
    // hides the previous item's child, which is already hidden.
    dialog->showItem(true, std::nullopt, 0);
  }
  return true;
}
