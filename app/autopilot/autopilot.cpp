#include "app/autopilot/autopilot.h"

#include <algorithm>

#include "app/autopilot/run_report.h"
#include "app/autopilot/screen_view.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"

namespace {

// A person's pace between two taps on menus and dialogs, in seconds of real time.
constexpr double kTapPause = 0.6;
// A button that stays up after a tap gets a second tap only after this long: the screen may
// still be loading behind it.
constexpr double kRepeatPause = 4.0;
constexpr double kLookInterval = 0.1;
// A rewarded advertisement opens and pays within a few seconds; one that has not by then will
// not.
constexpr double kAdWait = 8.0;
// A countdown that has not moved for this long (game seconds) is not running.
constexpr double kStillTimer = 5.0;

double now() {
  return engine::World::get().clock().realtimeSinceStartup();
}

double gameNow() {
  return engine::World::get().clock().time();
}

} // namespace

Autopilot::Autopilot(Settings settings, RunReport& report)
    : m_settings(settings), m_report(report),
      m_pilot(MissionPilot::Settings{settings.fire, settings.mode == GameMode::EliteMode}),
      m_supplies(report, settings.mode == GameMode::EliteMode) {}

// A mission scene is "map" + its number: the further menu scenes have build indices above 0
// too.
bool Autopilot::inMapScene() const {
  const std::string name = engine::World::get().activeScene().name;
  return name.size() > 3 && name.compare(0, 3, "map") == 0 &&
         engine::text::parseInt(name.substr(3)).has_value();
}

bool Autopilot::shown(const std::string& name) const {
  return m_clickable.count(name) > 0;
}

bool Autopilot::tapIfShown(const std::string& name, const std::string& why) {
  if (!shown(name)) return false;
  if (name == m_lastTap && now() < m_lastTapAt + kRepeatPause) return false;
  if (!m_hand.tap(name)) return false;
  m_lastTap = name;
  m_lastTapAt = now();
  m_nextLookAt = 0; // the screen changes: look again at once
  m_report.note("tap " + name + (why.empty() ? "" : " (" + why + ")"));
  m_nextTapAt = now() + kTapPause;
  return true;
}

bool Autopilot::tapPath(const std::string& path, const std::string& why) {
  if (!ScreenView::shows(path)) return false;
  if (path == m_lastTap && now() < m_lastTapAt + kRepeatPause) return false;
  if (!m_hand.tap(path)) return false;
  m_lastTap = path;
  m_lastTapAt = now();
  m_nextLookAt = 0;
  m_report.note("tap " + path + (why.empty() ? "" : " (" + why + ")"));
  m_nextTapAt = now() + kTapPause;
  return true;
}

void Autopilot::frame() {
  if (m_done) return;
  // A look at the screen ten times a second, as quick as a player's eye; the decisions in
  // between read the last look.
  if (now() >= m_nextLookAt) {
    m_nextLookAt = now() + kLookInterval;
    m_clickable.clear();
    for (const std::string& name : ScreenView::clickable()) m_clickable.insert(name);
  }
  // The mission's HUD is up and nothing covers it: play.
  if (inMapScene() && shown("FireBtn") && !shown("Close") && !shown("MenuBtn") &&
      !shown("Resume")) {
    playMission();
    return;
  }
  m_pilot.pause(m_hand);
  // A mission given up through the pause dialog ends in the menus.
  if (m_inMission && !inMapScene() && !ScreenView::shows("LoadingPanelObj")) missionOver();
  if (now() < m_nextTapAt) return;
  // A loading bar is up: the next screen is on its way.
  if (ScreenView::shows("LoadingPanelObj")) return;
  if (dialogStep() || resultStep()) return;
  if (inMapScene()) return; // loading, or a screen still fading in
  // The run starts in a further menu scene: the menu scene's first frame is not for playing.
  if (!m_settings.scene.empty() && m_played == 0 &&
      engine::World::get().activeScene().buildIndex == 0)
    return;
  if (olderMenuStep() || armoryStep()) return;
  if (levelStep() || menuStep()) return;
}

void Autopilot::playMission() {
  if (!m_inMission) {
    m_inMission = true;
    m_levelChosen = false;
    m_supplies.newMission();
  }
  watchRevivedTimer();
  if (m_givingUp) {
    m_pilot.pause(m_hand);
    if (now() >= m_nextTapAt) tapIfShown("Pause", "the countdown stands still: give up");
    return;
  }
  if (m_supplies.frame(m_hand)) return;
  m_pilot.frame(m_hand);
  if (m_pilot.steppingAside() != m_steppingAside) {
    m_steppingAside = m_pilot.steppingAside();
    if (m_steppingAside) m_report.note("step aside (a fallen body hides the target)");
  }
  if (m_pilot.objective() != m_objective) {
    m_objective = m_pilot.objective();
    if (m_objective == "hostage") m_report.note("walk to a hostage");
    if (m_objective == "bomb") m_report.note("aim at a bomb");
    if (m_objective == "call") m_report.note("walk towards a call for help");
    if (m_objective == "roar") m_report.note("walk towards a roar");
  }
}

void Autopilot::watchRevivedTimer() {
  auto left = ScreenView::text("TimePanel/LeftTime");
  if (!left) return;
  if (*left != m_leftTime) {
    m_leftTime = *left;
    m_leftTimeChangedAt = gameNow();
    if (auto seconds = engine::text::parseInt(*left)) m_timeLimit = std::max(m_timeLimit, *seconds);
  }
  if (m_revivedAt < 0 && m_reviveAsked) m_revivedAt = gameNow();
  // A panel that never showed a limit (the zombie and elite missions) counts nothing down.
  if (m_timeLimit <= 0) return;
  // A countdown that runs ends the revived mission by itself; one that stands still leaves
  // it to the player, who gives up once the mission's own time has passed again.
  if (m_revivedAt >= 0 && !m_givingUp && gameNow() - m_leftTimeChangedAt > kStillTimer &&
      gameNow() - m_revivedAt > m_timeLimit + kStillTimer)
    m_givingUp = true;
}

void Autopilot::missionOver() {
  m_inMission = false;
  ++m_played;
  m_medicalAdAsked = false;
  m_reviveAsked = false;
  m_revivedAt = -1;
  m_leftTime.clear();
  m_timeLimit = 0;
  m_givingUp = false;
  if (m_played >= m_settings.missions && !shown("MenuBtn")) m_settings.missions = -1;
}

bool Autopilot::reviveStep() {
  if (!shown("Continue")) return false;
  // Once per mission, for a rewarded advertisement: the mission goes on with full health.
  if (m_settings.revive && !m_reviveAsked && tapIfShown("Continue", "revive")) {
    m_reviveAsked = true;
    m_reviveAskedAt = now();
    return true;
  }
  // Declined, taken already, or the advertisement did not pay: the result screen comes next.
  if (m_reviveAsked && now() < m_reviveAskedAt + kAdWait && m_revivedAt < 0) return true;
  return tapIfShown("Close", m_reviveAsked ? "no second revive" : "no revive");
}

bool Autopilot::dialogStep() {
  // The offers, the weapon panel and the trial that open over a mission: not now. Before the
  // consent dialogs, whose close button shares its name with the panel's and the trial's.
  if (ScreenView::shows("TryWpUIPanel") && tapIfShown("BtnClose", "no weapon trial")) return true;
  if (ScreenView::shows("WeaponShopPanel") && tapIfShown("BtnClose", "close the weapon panel"))
    return true;
  // In an elite run the packs offered for an advertisement are taken, once a mission; the
  // dialog holds the mission while it is up.
  if (ScreenView::shows("MedicalOffer") && m_settings.mode == GameMode::EliteMode &&
      !m_medicalAdAsked && tapIfShown("Watch", "medical packs for an advertisement")) {
    m_medicalAdAsked = true;
    m_medicalAdAskedAt = now();
    return true;
  }
  // Until the packs show on the HUD's counter ("X3") or the advertisement has had its time.
  if (ScreenView::shows("MedicalOffer") && m_medicalAdAsked &&
      now() < m_medicalAdAskedAt + kAdWait &&
      ScreenView::text("MedicalBtn/MedicalCount").value_or("X0") == "X0")
    return true;
  for (const char* offer : {"GrenadeOffer", "MedicalOffer", "FreeMOrGObj", "NewPGiftObj"})
    if (ScreenView::shows(offer) && tapIfShown("Close", "no offer now")) return true;
  if (ScreenView::shows("TJWpObj") && tapIfShown("OK", "no recommended weapon")) return true;
  if (ScreenView::shows("front/Property") &&
      (tapIfShown("Close", "no weapon offer") || tapIfShown("Get", "take the free grenades")))
    return true;
  // The kit's consent and terms dialogs of a first start: close them as a player would.
  if (tapIfShown("BtnClose", "consent dialog")) return true;
  if (reviveStep()) return true;
  // The pause dialog: leave a mission given up, else play on.
  if (shown("Resume")) {
    if (m_givingUp) return tapIfShown("Exit", "leave the mission");
    return tapIfShown("Resume", "");
  }
  // Too few coins for what was asked: not now.
  if (shown("Watch") && tapIfShown("Close", "not enough coins")) return true;
  // The rate prompt and the message dialogs.
  if (shown("Rate") && tapIfShown("Close", "no rating now")) return true;
  if (tapIfShown("OK", "")) return true;
  return false;
}

bool Autopilot::resultStep() {
  if (!shown("MenuBtn")) return false;
  if (m_inMission) missionOver();
  if (m_played >= m_settings.missions) {
    if (tapIfShown("MenuBtn", "back to the menu")) m_settings.missions = -1;
    return true;
  }
  if (shown("NextLevelBtn")) return tapIfShown("NextLevelBtn", "next mission");
  return tapIfShown("RestartBtn", "try again");
}

bool Autopilot::levelStep() {
  if (!shown("Level1")) return false;
  if (m_settings.missions < 0) {
    m_done = true;
    return true;
  }
  if (m_settings.level > 0 && !m_levelChosen) {
    int page = (m_settings.level - 1) / 12;
    if (m_page < page && tapIfShown("Next", "level page")) {
      ++m_page;
      return true;
    }
    m_levelChosen = true;
    std::string button = "Level" + std::to_string((m_settings.level - 1) % 12 + 1);
    if (tapIfShown(button, "level " + std::to_string(m_settings.level))) return true;
  }
  return tapIfShown("Play", "start the mission");
}

bool Autopilot::menuStep() {
  // Back in the menus after the last mission.
  if (m_settings.missions < 0) {
    m_done = true;
    return true;
  }
  std::string map = "Map" + std::to_string(m_settings.map > 0 ? m_settings.map : 1);
  if (tapIfShown(map, "choose the map")) {
    m_page = 0;
    return true;
  }
  if (tapIfShown("TabMap", "maps tab")) return true;
  return tapIfShown("Play", "");
}

bool Autopilot::olderMenuStep() {
  if (engine::World::get().activeScene().name != "older_menu") return false;
  // A mission is loading behind one of the progress bars.
  if (ScreenView::shows("LevelTab/Progress") || ScreenView::shows("LevelInfoFps1/Progress"))
    return true;
  if (ScreenView::shows("LevelInfoFps1/Task"))
    return tapPath("LevelInfoFps1/PlayBtn", "the briefing: play");
  if (ScreenView::shows("StoreFps1/LevelTab")) {
    GameMode mode = m_settings.mode.value_or(GameMode::CompetitiveMode);
    const char* modeButton = mode == GameMode::BreakBomb       ? "02BreakBombBtn"
                             : mode == GameMode::HostageRescue ? "03RescueHostageBtn"
                                                               : "01CompetitiveBtn";
    if (!ScreenView::shows(std::string(modeButton) + "/Selected"))
      return tapPath(modeButton, "the mode");
    std::string map = "mission0" + std::to_string(m_settings.map > 0 ? m_settings.map : 1);
    if (!ScreenView::shows(map + "/Selected")) return tapPath(map, "the map");
    bool grid = mode == GameMode::BreakBomb || mode == GameMode::HostageRescue;
    if (grid && m_settings.level > 0 && !m_levelChosen) {
      // Nine levels a page; the first cell tells the page on show.
      constexpr int kPerPage = 9;
      int first =
          engine::text::parseInt(ScreenView::text("Levels/Level1/Num1").value_or("")).value_or(1);
      int page = (first - 1) / kPerPage;
      int wanted = (m_settings.level - 1) / kPerPage;
      if (page < wanted) return tapPath("LR/NextBtn", "level page");
      if (page > wanted) return tapPath("LR/PreBtn", "level page");
      m_levelChosen = true;
      std::string cell = "Levels/Level" + std::to_string((m_settings.level - 1) % kPerPage + 1);
      if (tapPath(cell, "level " + std::to_string(m_settings.level))) return true;
    }
    return tapPath("LevelTab/PlayBtn", "start the mission");
  }
  return tapPath("MenuFps1/PlayBtn", "the older menu");
}

namespace {

// The map screen's opening wipe, and the one a map button starts, take about a second; a map
// button pressed meanwhile is ignored.
constexpr double kWipeWait = 1.6;

} // namespace

bool Autopilot::armoryStep() {
  if (engine::World::get().activeScene().name != "armory") return false;
  if (ScreenView::shows("ProgressUI/Slider")) return true; // the mission is loading
  const GameMode mode = m_settings.mode.value_or(GameMode::CompetitiveMode);
  if (!ScreenView::shows("MapUI")) {
    m_mapScreenAt = -1;
    m_mapTapped = false;
  }
  if (ScreenView::shows("UpgradeTjUI")) return tapPath("UpgradeTjUI/OK", "to the mission");
  if (ScreenView::shows("LevelInfoUI")) return tapPath("LevelInfoUI/Start", "the briefing");
  if (ScreenView::shows("LevelUI")) {
    if (m_settings.level <= 0) return tapPath("Header/BeginButtom", "the best level");
    // Seven levels a page, each page named by its number.
    constexpr int kPerPage = 7;
    int page = (m_settings.level - 1) / kPerPage;
    int cell = (m_settings.level - 1) % kPerPage + 1;
    return tapPath(std::to_string(page) + "MapSprite/Level" + std::to_string(cell) + "/LevelSprite",
                   "level " + std::to_string(m_settings.level));
  }
  if (ScreenView::shows("MapUI")) {
    if (m_mapScreenAt < 0) m_mapScreenAt = now();
    if (now() < m_mapScreenAt + kWipeWait) return true;
    if (!m_mapTapped) {
      std::string map = std::to_string(m_settings.map > 0 ? m_settings.map : 1) + "Map";
      if (!tapPath(map, "the map")) return true;
      m_mapTapped = true;
      m_mapScreenAt = now();
      return true;
    }
    return tapPath("Header/BeginButtom", "on from the map");
  }
  if (ScreenView::shows("RecommandEquiped"))
    return tapPath("Header/BeginButtom", "on from the loadout");
  if (ScreenView::shows("ModeUI")) {
    const char* button = mode == GameMode::ZombieMode  ? "zombiebtn"
                         : mode == GameMode::EliteMode ? "elitebtn"
                                                       : "competivebtn";
    if (!ScreenView::shows(std::string(button) + "/Selected")) return tapPath(button, "the mode");
    if (tapPath("ModeUI/BeginButtom", "to the armory")) {
      m_modeChosen = true;
      return true;
    }
    return false;
  }
  if (ScreenView::shows("AESWComm")) {
    if (!m_modeChosen) return tapPath("Header/SwitchMode", "choose the mode");
    if (mode == GameMode::EliteMode && !m_armourDone) return armourStep();
    return tapPath("Header/BeginButtom", "on from the armory");
  }
  return false;
}

namespace {

// Rows the equipment tab lists for one class at most.
constexpr int kMostRows = 8;

std::optional<long long> shownNumber(const std::string& label) {
  auto shown = ScreenView::text(label);
  if (!shown) return std::nullopt;
  auto number = engine::text::parseInt64(*shown);
  if (!number) return std::nullopt;
  return *number;
}

} // namespace

bool Autopilot::armourStep() {
  // The elite opponents' volleys outlast the health a mission starts with and its packs; the
  // armour's extra health is what a player buys against them.
  if (!ScreenView::shows("EquipPanel")) return tapPath("AESWComm/1Equip", "the equipment tab");
  if (!m_armourShown) {
    if (tapPath("EquipPanel/1Bulletproof", "the armour")) m_armourShown = true;
    return true;
  }
  m_armourDone = true;
  auto coins = shownNumber("Header/Coins");
  int best = -1;
  long long bestPrice = 0;
  for (int row = 0; row < kMostRows; ++row) {
    const std::string frame = "Frame" + std::to_string(row) + "/";
    if (!ScreenView::shows(frame + "ButtonBuy")) break;
    if (ScreenView::text(frame + "equip").value_or("") == "Equiped") return true;
    auto price = shownNumber(frame + "price");
    if (!coins || !price || *price > *coins || *price <= bestPrice) continue;
    best = row;
    bestPrice = *price;
  }
  if (best < 0) return true;
  return tapPath("Frame" + std::to_string(best) + "/ButtonBuy", "armour for the elite run");
}
