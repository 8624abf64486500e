#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The store tutorial overlay of the menu scene: seven tips ("guide1" to "guide7" under the
// overlay), each pointing at one store button. While a tip shows the state is GUIDEMENU, so
// every click comes here; the tutorial grants what the step's store action is about to charge,
// runs that action and shows the next tip, leaving the coins where they were. Nothing in the
// game shows the first tip. Reached through its static.
class GuideMenu : public engine::Component {
public:
  static engine::Ref<GuideMenu> guideMenuScript;

  engine::Ref<engine::GameObject> guideMenuObj;
  GameState preGameState = GameState::NONE;
  int curGuide = 0;

  void Show(bool bShow, int guide, int index);
  // The tip of `guide`; steps 2 and 4 also switch their sub-tip `index` (0 or 1).
  void ShowGuide(bool bShow, int guide, int index);
  bool GuidedMenu() const { return m_guidedMenu; }
  // Stored under "GuidedMenuStr" and flushed.
  void setGuidedMenu(bool guided);

  // The click handler of GUIDEMENU, by BtnClick::btnname: the row is chosen by the name, not
  // by the tip on show.
  void GuideMenuBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void route();
  static void describe(engine::ClassBuilder<GuideMenu>& c);

private:
  engine::GameObject* tip(const std::string& path) const;

  bool m_guidedMenu = false;
};
