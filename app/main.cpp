#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/run_report.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/core_content.h"
#include "game/install_game.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace {

constexpr const char* kUsage = R"(Usage: vantorel [options]

Runs the game headless: it boots the menu scene and steps the game clock. Without
--frames, --seconds, --script or --console it runs the default job: the autopilot
plays from the menu through a mission by touch, as a person would, and the run
ends with a "result:" line.

Options:
  --data DIR        persistent data folder (preferences, caches)
                    [default: $XDG_DATA_HOME/vantorel or ~/.local/share/vantorel]
  --content DIR     authored content folder [default: the installed content/]
  --seed N          seed of the shared random source [default: 1]
  --frames N        stop after N frames
  --seconds S       stop after S seconds of game time
  --missions N      the autopilot plays N missions in a row [default: 1]
  --map N           the map the autopilot chooses in the store [default: 1]
  --level N         the level it chooses [default: the best reached]
  --no-fire         the autopilot never presses fire
  --verbose         the default job prints the game's whole debug log, not only
                    its warnings and errors
  --mode NAME       developer option: skip the menus and start the map scene
                    directly in that game mode (SniperMode, ZombieMode, ...)
  --max-seconds S   stop the autopilot after S seconds of game time [default: 900]
  --crash-at S      test aid: the process kills itself at S seconds of game time,
                    as the phone's system kills an app
  --frame-step S    seconds per frame [default: 0.0166667]
  --realtime        pace frames to the wall clock
  --trace           log every scene load, message delivery and analytics event
  --screen WxH      screen size in pixels [default: 800x480]
  --script FILE     play a script of timed input steps, then stop; a failing
                    step ends the run with its line number (exit status 1)
  --console         read script steps from standard input; after each, print
                    the game state and the active clickable widgets
  --dump-ui         print the active widget tree with its texts at the end
  --help            show this text
)";

struct Options {
  engine::RuntimeOptions runtime;
  long long frames = -1;
  double seconds = -1;
  Autopilot::Settings pilot;
  double maxSeconds = 900;
  double crashAt = -1;
  bool realtime = false;
  bool trace = false;
  std::string script;
  std::string mode;
  bool console = false;
  bool verbose = false;
  bool dumpUi = false;
  int screenWidth = 0;
  int screenHeight = 0;
};

std::optional<GameMode> modeNamed(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(GameMode::BreakBomb); ++i)
    if (gameModeName(static_cast<GameMode>(i)) == name) return static_cast<GameMode>(i);
  return std::nullopt;
}

// "1280x720": both sides positive and at most 16384.
bool parseScreenSize(const std::string& v, int& w, int& h) {
  auto x = v.find('x');
  if (x == std::string::npos) return false;
  auto a = engine::text::parseInt(v.substr(0, x));
  auto b = engine::text::parseInt(v.substr(x + 1));
  if (!a || !b || *a <= 0 || *b <= 0 || *a > 16384 || *b > 16384) return false;
  w = *a;
  h = *b;
  return true;
}

bool parseArgs(int argc, char** argv, Options& o, int& exitCode) {
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "vantorel: %s needs a value\n", flag);
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      exitCode = 0;
      return false;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--dump-ui") {
      o.dumpUi = true;
    } else if (a == "--no-fire") {
      o.pilot.fire = false;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data" || a == "--content" || a == "--seed" || a == "--frames" ||
               a == "--seconds" || a == "--frame-step" || a == "--script" || a == "--screen" ||
               a == "--missions" || a == "--map" || a == "--level" || a == "--max-seconds" ||
               a == "--mode" || a == "--crash-at") {
      if (!(v = need(i, a.c_str()))) {
        exitCode = 2;
        return false;
      }
      bool ok = true;
      if (a == "--data")
        o.runtime.dataFolder = v;
      else if (a == "--content")
        o.runtime.contentRoot = v;
      else if (a == "--script")
        o.script = v;
      else if (a == "--mode") {
        o.mode = v;
        ok = modeNamed(v).has_value();
      } else if (a == "--screen")
        ok = parseScreenSize(v, o.screenWidth, o.screenHeight);
      else if (a == "--missions" || a == "--map" || a == "--level") {
        auto n = engine::text::parseInt(v);
        ok = n && *n >= 1 && *n <= 10000;
        if (ok)
          (a == "--missions" ? o.pilot.missions : a == "--map" ? o.pilot.map : o.pilot.level) = *n;
      } else if (a == "--max-seconds" || a == "--crash-at") {
        auto s = engine::text::parseDouble(v);
        ok = s && *s > 0;
        if (ok) (a == "--max-seconds" ? o.maxSeconds : o.crashAt) = *s;
      } else if (a == "--seed") {
        auto n = engine::text::parseInt64(v);
        ok = n && *n >= 0 && *n <= 0xffffffffLL;
        if (ok) o.runtime.seed = static_cast<uint32_t>(*n);
      } else if (a == "--frames") {
        auto n = engine::text::parseInt64(v);
        ok = n && *n >= 0;
        if (ok) o.frames = *n;
      } else if (a == "--seconds") {
        auto s = engine::text::parseDouble(v);
        ok = s && *s >= 0;
        if (ok) o.seconds = *s;
      } else {
        auto s = engine::text::parseDouble(v);
        ok = s && *s > 0 && *s <= 1;
        if (ok) o.runtime.frameStep = *s;
      }
      if (!ok) {
        std::fprintf(stderr, "vantorel: bad value \"%s\" for %s\n", v, a.c_str());
        exitCode = 2;
        return false;
      }
    } else {
      std::fprintf(stderr, "vantorel: unknown option \"%s\" (see --help)\n", a.c_str());
      exitCode = 2;
      return false;
    }
  }
  return true;
}

// The developer's way into a mission the menus do not offer: the menu scene's start-up has run,
// so the tables exist; set what the menus would have set and load the map scene.
bool startMissionDirectly(const Options& o) {
  if (!GameR::modeManager || !GameR::mapManager) {
    std::fprintf(stderr, "vantorel: --mode: the game's tables did not start\n");
    return false;
  }
  GameR::modeManager->setCurMode(*modeNamed(o.mode));
  GameR::mapManager->SetCurMapIndex(o.pilot.map);
  GangsterManagerS::curSelectLevel = o.pilot.level > 0 ? o.pilot.level : 1;
  // The mode's own level: the one asked for, else the one stored for the map.
  int map = o.pilot.map - 1;
  if (*modeNamed(o.mode) == GameMode::HostageRescue)
    HostageRescueModeManager::curSelectLevel =
        o.pilot.level > 0 ? o.pilot.level : GameR::modeManager->getHostageRescueModeLevel(map);
  if (*modeNamed(o.mode) == GameMode::BreakBomb)
    BreakBombModeManager::curSelectLevel =
        o.pilot.level > 0 ? o.pilot.level : GameR::modeManager->getBombBreakModeLevel(map);
  return engine::World::get().loadScene("map" + std::to_string(o.pilot.map));
}

} // namespace

int main(int argc, char** argv) {
  installGame();
  Options options;
  int exitCode = 0;
  if (!parseArgs(argc, argv, options, exitCode)) return exitCode;
  if (options.runtime.dataFolder.empty()) options.runtime.dataFolder = engine::defaultDataFolder();

  if (!engine::startRuntime(options.runtime)) return 1;
  engine::World& world = engine::World::get();
  world.setTrace(options.trace);
  engine::World::get().service<engine::AnalyticsClient>().setTrace(options.trace);
  if (options.screenWidth > 0) engine::Screen::setSize(options.screenWidth, options.screenHeight);
  // Without its core tables and templates the game would only play missions it cannot win.
  if (auto fault = CoreContent::check(*world.content())) {
    std::fprintf(stderr, "vantorel: broken installation: %s %s\n", fault->file.c_str(),
                 fault->why.c_str());
    return 1;
  }
  if (!world.loadScene(0)) return 1;

  // Scripted and interactive runs: the script decides how long the game runs.
  engine::InputScript script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "vantorel: cannot read script \"%s\"\n", options.script.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = engine::InputScript::parse(text.str(), &error);
    if (!parsed) {
      std::fprintf(stderr, "vantorel: %s: %s\n", options.script.c_str(), error.c_str());
      return 1;
    }
    script = std::move(*parsed);
  }
  bool scripted = !options.script.empty() || options.console;
  // The state names a script's "expect screen" and the run report read.
  engine::ScriptRunner::setStateProvider([] { return gameStateName(GameR::gameState); });
  bool autopilot = !scripted && options.frames < 0 && options.seconds < 0;
  // The default job is read by a person: its own lines on stdout, and of the game's debug log
  // only what went wrong, unless asked for all of it.
  if (autopilot && !options.verbose && !options.trace)
    engine::log::setSink([](engine::log::Level level, std::string_view line) {
      if (level == engine::log::Level::Info) return;
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(engine::log::levelName(level).size()),
                   engine::log::levelName(level).data(), static_cast<int>(line.size()),
                   line.data());
    });
  if (!options.mode.empty()) {
    world.step(world.frameStep()); // the menu scene's start-up builds the tables
    if (!startMissionDirectly(options)) return 1;
  }
  bool scriptOk = true;
  if (scripted) {
    world.step(world.frameStep()); // the menu scene comes in at the first frame
    engine::ScriptRunner runner;
    if (!options.script.empty() && !runner.run(script)) {
      std::fprintf(stderr, "vantorel: %s: %s\n", options.script.c_str(), runner.error().c_str());
      scriptOk = false;
    }
    if (scriptOk && options.console) scriptOk = runner.runConsole(std::cin, std::cout);
  }

  auto wallStart = std::chrono::steady_clock::now();
  long long frames = 0;
  RunReport report(stdout);
  report.setProgress(options.realtime || options.pilot.missions > 1);
  Autopilot pilot(options.pilot, report);
  auto done = [&] {
    if (world.quitRequested()) return true;
    if (autopilot) return pilot.done() || world.clock().unscaledTime() >= options.maxSeconds;
    if (options.frames >= 0) return frames >= options.frames;
    double limit = options.seconds >= 0 ? options.seconds : 10.0;
    return world.clock().unscaledTime() + 1e-9 >= limit;
  };
  while (!scripted && !done()) {
    if (autopilot) pilot.frame();
    world.step(world.frameStep());
    if (autopilot) report.frame();
    ++frames;
    if (options.crashAt > 0 && world.clock().unscaledTime() >= options.crashAt) {
      std::fflush(stdout);
      std::raise(SIGKILL);
    }
    if (options.realtime) {
      auto due = wallStart + std::chrono::duration<double>(frames * world.frameStep());
      std::this_thread::sleep_until(due);
    }
  }
  if (scripted) frames = world.clock().frameCount();
  if (options.dumpUi) std::fputs(engine::ScriptRunner::dumpUi().c_str(), stdout);
  world.applicationQuit();

  auto scene = world.activeScene();
  std::printf("vantorel: %lld frames, %s s game time, scene %s (index %d), %zu objects, seed %u\n",
              frames, engine::text::formatFixed(world.clock().time(), 2).c_str(),
              scene.name.c_str(), scene.buildIndex, world.objectCount(), options.runtime.seed);
  if (autopilot) {
    report.finish();
    if (report.results().empty()) {
      std::printf("result: none (no mission was finished)\n");
      return 1;
    }
    std::printf("result: %s\n", RunReport::format(report.results().back()).c_str());
  }
  return scriptOk ? 0 : 1;
}
