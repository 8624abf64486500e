#include "app/autopilot/autopilot.h"

#include "app/autopilot/run_report.h"
#include "app/autopilot/screen_view.h"
#include "engine/scene/world.h"

namespace {

// A person's pace between two taps on menus and dialogs, in seconds of real time.
constexpr double kTapPause = 0.6;
// A button that stays up after a tap gets a second tap only after this long: the screen may
// still be loading behind it.
constexpr double kRepeatPause = 4.0;
constexpr double kLookInterval = 0.1;

double now() {
  return engine::World::get().clock().realtimeSinceStartup();
}

} // namespace

Autopilot::Autopilot(Settings settings, RunReport& report)
    : m_settings(settings), m_report(report), m_pilot(MissionPilot::Settings{settings.fire}) {}

bool Autopilot::inMapScene() const {
  return engine::World::get().activeScene().buildIndex > 0;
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

void Autopilot::frame() {
  if (m_done) return;
  // A look at the screen ten times a second, as quick as a player's eye; the decisions in
  // between read the last look.
  if (now() >= m_nextLookAt) {
    m_nextLookAt = now() + kLookInterval;
    m_clickable.clear();
    for (std::string& name : ScreenView::clickable()) m_clickable.insert(std::move(name));
  }
  // The mission's HUD is up and nothing covers it: play.
  if (inMapScene() && shown("FireBtn") && !shown("Close") && !shown("MenuBtn")) {
    if (!m_inMission) {
      m_inMission = true;
      m_levelChosen = false;
    }
    m_pilot.frame(m_hand);
    return;
  }
  m_pilot.pause(m_hand);
  if (now() < m_nextTapAt) return;
  // A loading bar is up: the next screen is on its way.
  if (ScreenView::shows("LoadingPanelObj")) return;
  if (dialogStep() || resultStep()) return;
  if (inMapScene()) return; // loading, or a screen still fading in
  if (levelStep() || menuStep()) return;
}

bool Autopilot::dialogStep() {
  // The kit's consent and terms dialogs of a first start: close them as a player would.
  if (tapIfShown("BtnClose", "consent dialog")) return true;
  // The revive offer after a loss: decline it, the result screen comes next.
  if (shown("Continue") && tapIfShown("Close", "no revive")) return true;
  // The rate prompt and the message dialogs.
  if (shown("Rate") && tapIfShown("Close", "no rating now")) return true;
  if (tapIfShown("OK", "")) return true;
  return false;
}

bool Autopilot::resultStep() {
  if (!shown("MenuBtn")) return false;
  if (m_inMission) {
    m_inMission = false;
    ++m_played;
  }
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
