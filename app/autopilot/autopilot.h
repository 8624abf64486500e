#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "app/autopilot/hand.h"
#include "app/autopilot/mission_pilot.h"
#include "app/autopilot/supply_pilot.h"
#include "game/state/game_mode.h"

class RunReport;

// Plays the game from the menu the way a person would: it recognises the screen by the buttons
// it shows, taps its way through the menus to a mission, plays the mission by touch and goes on
// from the result screen. Call frame() once per frame before the world steps. Main thread.
class Autopilot {
public:
  struct Settings {
    // Missions to play in a row; the next level after a win, the same one after a loss.
    int missions = 1;
    // Map (1-based) and level to choose in the menus; 0 keeps what the menus offer.
    int map = 1;
    int level = 0;
    // False plays without ever pressing fire.
    bool fire = true;
    // False declines every revive offer.
    bool revive = true;
    // A further menu scene ("armory", "older_menu") the run starts in, and the mode to choose
    // in its menus; empty plays from the menu scene as it is.
    std::string scene;
    std::optional<GameMode> mode;
  };

  Autopilot(Settings settings, RunReport& report);

  void frame();
  // All missions were played and the menu is back (or the game has nothing left to offer).
  bool done() const { return m_done; }
  int missionsPlayed() const { return m_played; }

private:
  bool shown(const std::string& name) const;
  // Taps one button if it is there, then waits a little as a person would.
  bool tapIfShown(const std::string& name, const std::string& why);
  // The same for a widget known by the end of its path, where names repeat on the screen.
  bool tapPath(const std::string& path, const std::string& why);
  bool menuStep();
  // The older menu set: main menu, the store's level tab (mode, map, level) and the hostage
  // briefing, by the buttons on screen.
  bool olderMenuStep();
  // The armory set: the mode screen, the frame, the loadout overview, the map screen, the
  // zombie levels and their briefing and the pre-mission dialog, by the buttons on screen.
  bool armoryStep();
  // Before an elite run: the strongest armour the coins pay for, bought on the armory's
  // equipment tab (none when one is worn already or the coins fall short).
  bool armourStep();
  bool levelStep();
  bool dialogStep();
  bool resultStep();
  bool reviveStep();
  bool inMapScene() const;
  void playMission();
  // Counts the mission as played and forgets what belonged to it.
  void missionOver();
  // After a revive: watches the HUD's countdown and gives the mission up through the pause
  // dialog if the countdown stands still past the mission's time.
  void watchRevivedTimer();

  Settings m_settings;
  RunReport& m_report;
  Hand m_hand;
  // Names of the clickable widgets on the screen this frame.
  std::unordered_set<std::string> m_clickable;
  MissionPilot m_pilot;
  SupplyPilot m_supplies;
  double m_nextTapAt = 0;
  double m_nextLookAt = 0;
  std::string m_lastTap;
  double m_lastTapAt = -100;
  int m_played = 0;
  bool m_inMission = false;
  bool m_levelChosen = false;
  // The revive of this mission was asked for, when (real time), and the game time it began.
  bool m_reviveAsked = false;
  double m_reviveAskedAt = 0;
  double m_revivedAt = -1;
  // The HUD's countdown as last read, when it last changed (game time), and the most it showed.
  std::string m_leftTime;
  double m_leftTimeChangedAt = 0;
  int m_timeLimit = 0;
  bool m_givingUp = false;
  // The medical packs of the offer were asked for in this mission, and when (real time).
  bool m_medicalAdAsked = false;
  double m_medicalAdAskedAt = 0;
  bool m_steppingAside = false;
  std::string m_objective;
  int m_page = 0;
  // The armory: the mode was chosen on its mode screen; the map screen came up, and when
  // (real time), and its map button was tapped.
  bool m_modeChosen = false;
  double m_mapScreenAt = -1;
  bool m_mapTapped = false;
  // The armour rows of the equipment tab were asked for; the armour was seen to (bought, or
  // none needed or affordable).
  bool m_armourShown = false;
  bool m_armourDone = false;
  bool m_done = false;
};
