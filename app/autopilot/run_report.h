#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Tells the person watching the runner what happens, one line per event: screen changes,
// waves, kills, coins, damage taken, reloads and each mission's result. It reads the game's
// state after every frame and never changes it. Main thread.
class GameManagerR;
class PlayerR;

class RunReport {
public:
  struct Result {
    bool win = false;
    std::string mode;
    int map = 0;
    int level = 0;
    int kills = 0;
    int headshots = 0;
    int coins = 0;
    double accuracy = 0;
    double time = 0;
    // Why a lost mission ended: "time" (the limit ran out), "killed" (the player died), or
    // "quit" (left through the pause dialog after a revive); empty for a win.
    std::string reason;
    // Revives taken in the mission.
    int revives = 0;
    // The elite mission reached its wave goal (it has no win); `waves` is its last wave.
    bool survived = false;
    int waves = 0;
  };

  explicit RunReport(std::FILE* out) : m_out(out) {}

  // After every world step.
  void frame();
  // Closes a mission still open when the run stops.
  void finish();
  // A progress line every 10 s of game time while a mission runs.
  void setProgress(bool on) { m_progress = on; }
  // The elite mission ends the run once the census finds this wave cleared; 0 never.
  void setWaveGoal(int waves) { m_waveGoal = waves; }
  bool survived() const { return !m_results.empty() && m_results.back().survived; }
  // A line of the autopilot's own (what it touched and why).
  void note(const std::string& line);

  const std::vector<Result>& results() const { return m_results; }
  static std::string format(const Result& r);

private:
  struct Mission {
    double start = 0;
    bool over = false;
    // The mission has ended at least once (a revive brings it back).
    bool ended = false;
    Result result;
  };

  void print(const std::string& line);
  void watchScreen();
  // The coins, the end of a mission and what happened in it this frame.
  void watchMission();
  // True when a mission started this frame.
  bool startMission();
  void watchEvents(const GameManagerR& manager, const PlayerR& player);
  void endMission();
  void recordEnd();
  // The zombie and elite lines: the boss warning, the crystal's blows.
  void watchHorde();
  // The elite run's end at its wave goal, told after the kill that reached it.
  void watchWaveGoal(int wave);

  std::FILE* m_out;
  bool m_progress = false;
  double m_nextProgress = 0;
  std::string m_screen;
  std::optional<Mission> m_mission;
  int m_wave = 0;
  int m_kills = 0;
  int m_headshots = 0;
  int m_rescued = 0;
  int m_bombs = -1;
  int m_coins = -1;
  float m_blood = -1;
  int m_bullets = -1;
  const void* m_weapon = nullptr;
  const void* m_waves = nullptr;
  int m_waveGoal = 0;
  float m_crystal = -1;
  std::vector<Result> m_results;
};
