#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"
#include "ui/menus/good.h"

namespace engine {
class Tween;
}

// The item-received dialog: a copy of the template "UIPrefs/GetMsg" under the widget root that
// tells what the player just got. Showing saves the game state and hiding gives it back, so it
// can open over another dialog. Exists in the menu scene and the map scenes; reached through
// its static. Main thread only.
class GetMsg : public engine::Component {
public:
  static constexpr const char* kTemplate = "GetMsg";

  // The dialog of the loaded scene; empty while none has started.
  static engine::Ref<GetMsg> getMsgScript;

  engine::Ref<engine::GameObject> getMsgObj;
  GameState preGameState = GameState::NONE;
  Good curGood = Good::Coin;
  engine::Ref<engine::Tween> ts;

  // `count` is shown for BOMB, Coin and Medical ("X3"); a gun shows its own child only.
  void Show(bool bShow, Good good, int count);
  // The click handler of GETMSG: "OK" closes.
  void GetMsgBtnResponse();

  // Shows the dialog of the loaded scene when there is one; false otherwise.
  static bool Open(Good good, int count);
  // The dialog for a granted gun: its own child when the gun has a Good member, else the
  // dialog without an item.
  static bool OpenGun(int gun);

  void onEnable() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<GetMsg>& c);

private:
  void showItem(bool bShow, std::optional<Good> good, int count);
  void hideShownItem();

  engine::Ref<engine::GameObject> m_shownItem;
};
