#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/run_report.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/io/json.h"
#include "engine/net/http_client.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/core_content.h"
#include "game/install_game.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace {

constexpr const char* kUsageHead = R"(Usage: vantorel [options]

Runs the game headless: it boots the menu scene and steps the game clock. Without
--frames, --seconds, --script or --console it runs the default job: the autopilot
plays from the menu through a mission by touch, as a person would, and the run
ends with a "result:" line.

Options:
)";

struct Options {
  engine::RuntimeOptions runtime;
  long long frames = -1;
  double seconds = -1;
  Autopilot::Settings pilot;
  // Below zero: 900 s of game time per mission asked.
  double maxSeconds = -1;
  double crashAt = -1;
  bool realtime = false;
  bool trace = false;
  std::string script;
  std::string mode;
  std::string scene;
  bool console = false;
  bool verbose = false;
  bool dumpUi = false;
  bool help = false;
  int screenWidth = 0;
  int screenHeight = 0;
  // The elite mission's goal: the run ends once this wave is cleared; 0 plays on.
  int waves = 0;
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

// A count the autopilot takes: a mission count, a map or a level.
bool parseCount(const char* v, int& out) {
  auto n = engine::text::parseInt(v);
  if (!n || *n < 1 || *n > 10000) return false;
  out = *n;
  return true;
}

// The signal that asked the run to end (SIGINT, SIGTERM), else 0. The handler only sets it; the
// frame loops read it between frames, so the run ends as cleanly as a quit.
volatile std::sig_atomic_t g_stopSignal = 0;

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = [](int signal) {
    g_stopSignal = signal;
    // The console may be about to wait for its next line: with standard input closed, that
    // read ends at once, wherever the signal fell.
    close(STDIN_FILENO);
  };
  sigemptyset(&action.sa_mask);
  // No restart: a read of standard input under way returns at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

const char* signalName(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// The test aid of --crash-at: the process dies as the phone's system kills an app, with nothing
// saved after the last save.
void crashIfDue(const Options& o) {
  if (o.crashAt > 0 && engine::World::get().clock().unscaledTime() >= o.crashAt) {
    std::fflush(stdout);
    std::raise(SIGKILL);
  }
}

bool parsePositiveSeconds(const char* v, double& out) {
  auto s = engine::text::parseDouble(v);
  if (!s || *s <= 0) return false;
  out = *s;
  return true;
}

// One row per option: the parser and --help both read this table. An option without a value
// name is a switch; with one, it takes the next argument, which parse accepts or rejects.
struct OptionRow {
  const char* flag;
  const char* valueName;
  const char* help; // A new line in the text continues the help on the next line.
  // False for a bad value; `why` may then say what the value should be.
  bool (*parse)(Options& o, const char* value, std::string& why);
};

constexpr OptionRow kOptions[] = {
    {"--data", "DIR",
     "persistent data folder (preferences, caches)\n"
     "[default: $XDG_DATA_HOME/vantorel or ~/.local/share/vantorel]",
     [](Options& o, const char* v, std::string&) {
       o.runtime.dataFolder = v;
       return true;
     }},
    {"--content", "DIR", "authored content folder [default: the installed content/]",
     [](Options& o, const char* v, std::string&) {
       o.runtime.contentRoot = v;
       return true;
     }},
    {"--seed", "N", "seed of the shared random source [default: 1]",
     [](Options& o, const char* v, std::string&) {
       auto n = engine::text::parseInt64(v);
       if (!n || *n < 0 || *n > 0xffffffffLL) return false;
       o.runtime.seed = static_cast<uint32_t>(*n);
       return true;
     }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, const char* v, std::string&) {
       auto n = engine::text::parseInt64(v);
       if (!n || *n < 0) return false;
       o.frames = *n;
       return true;
     }},
    {"--seconds", "S", "stop after S seconds of game time",
     [](Options& o, const char* v, std::string&) {
       auto s = engine::text::parseDouble(v);
       if (!s || *s < 0) return false;
       o.seconds = *s;
       return true;
     }},
    {"--missions", "N", "the autopilot plays N missions in a row [default: 1]",
     [](Options& o, const char* v, std::string&) { return parseCount(v, o.pilot.missions); }},
    {"--map", "N", "the map the autopilot chooses in the store [default: 1]",
     [](Options& o, const char* v, std::string& why) {
       // A number past the table would quietly play the first map.
       if (parseCount(v, o.pilot.map) && o.pilot.map <= MapManagerR::mapCount()) return true;
       why = "maps are 1 to " + std::to_string(MapManagerR::mapCount());
       return false;
     }},
    {"--level", "N",
     "the level it chooses, at most the best reached on the map\n"
     "(any with --mode) [default: the best reached]",
     [](Options& o, const char* v, std::string&) { return parseCount(v, o.pilot.level); }},
    {"--waves", "N",
     "the autopilot's elite mission ends once wave N is cleared\n"
     "(result: survived)",
     [](Options& o, const char* v, std::string&) { return parseCount(v, o.waves); }},
    {"--no-fire", nullptr, "the autopilot never presses fire",
     [](Options& o, const char*, std::string&) {
       o.pilot.fire = false;
       return true;
     }},
    {"--no-revive", nullptr, "the autopilot declines the revive offer of a lost mission",
     [](Options& o, const char*, std::string&) {
       o.pilot.revive = false;
       return true;
     }},
    {"--verbose", nullptr,
     "print the game's whole debug log on stderr, not only its\n"
     "warnings and errors",
     [](Options& o, const char*, std::string&) {
       o.verbose = true;
       return true;
     }},
    {"--mode", "NAME",
     "developer option: skip the menus and start the map scene\n"
     "directly in that game mode (SniperMode, ZombieMode, ...);\n"
     "with --scene, the mode chosen in that scene's menus",
     [](Options& o, const char* v, std::string&) {
       o.mode = v;
       return modeNamed(v).has_value();
     }},
    {"--scene", "NAME",
     "developer option: load that scene of the build list once the\n"
     "menu scene has started (armory, rig_test, ...)",
     [](Options& o, const char* v, std::string&) {
       o.scene = v;
       return !o.scene.empty();
     }},
    {"--max-seconds", "S",
     "stop the autopilot after S seconds of game time\n"
     "[default: 900 per mission asked]",
     [](Options& o, const char* v, std::string&) { return parsePositiveSeconds(v, o.maxSeconds); }},
    {"--crash-at", "S",
     "test aid: the process kills itself at S seconds of game time,\n"
     "as the phone's system kills an app",
     [](Options& o, const char* v, std::string&) { return parsePositiveSeconds(v, o.crashAt); }},
    {"--frame-step", "S", "seconds per frame [default: 0.0166667]",
     [](Options& o, const char* v, std::string&) {
       auto s = engine::text::parseDouble(v);
       if (!s || *s <= 0 || *s > 1) return false;
       o.runtime.frameStep = *s;
       return true;
     }},
    {"--realtime", nullptr, "pace frames to the wall clock",
     [](Options& o, const char*, std::string&) {
       o.realtime = true;
       return true;
     }},
    {"--trace", nullptr,
     "log every scene load, message delivery, sound and analytics\n"
     "event, on lines that start with \"trace: \"",
     [](Options& o, const char*, std::string&) {
       o.trace = true;
       return true;
     }},
    {"--screen", "WxH", "screen size in pixels [default: 800x480]",
     [](Options& o, const char* v, std::string&) {
       return parseScreenSize(v, o.screenWidth, o.screenHeight);
     }},
    {"--script", "FILE",
     "play a script of timed input steps, then stop; a failing\n"
     "step ends the run with its line number (exit status 1)",
     [](Options& o, const char* v, std::string&) {
       o.script = v;
       return true;
     }},
    {"--console", nullptr,
     "read script steps from standard input; after each, print\n"
     "the game state and the active clickable widgets",
     [](Options& o, const char*, std::string&) {
       o.console = true;
       return true;
     }},
    {"--dump-ui", nullptr, "print the active widget tree with its texts at the end",
     [](Options& o, const char*, std::string&) {
       o.dumpUi = true;
       return true;
     }},
    {"--help", nullptr, "show this text",
     [](Options& o, const char*, std::string&) {
       o.help = true;
       return true;
     }},
};

// The flag and its value name fill a column this wide; the help text starts after it.
constexpr std::size_t kFlagColumn = 18;

std::string usage() {
  std::string text = kUsageHead;
  for (const OptionRow& row : kOptions) {
    std::string flag = row.flag;
    if (row.valueName) flag += std::string(" ") + row.valueName;
    std::string line = "  " + flag;
    line.append(flag.size() < kFlagColumn ? kFlagColumn - flag.size() : 1, ' ');
    std::string_view help = row.help;
    for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
      text += line;
      text.append(help.substr(0, end));
      text += '\n';
      line.assign(2 + kFlagColumn, ' ');
      help.remove_prefix(end + 1);
    }
    text += line;
    text.append(help);
    text += '\n';
  }
  return text;
}

const OptionRow* findOption(const std::string& flag) {
  if (flag == "-h") return findOption("--help"); // The short spelling of --help.
  for (const OptionRow& row : kOptions)
    if (flag == row.flag) return &row;
  return nullptr;
}

bool parseArgs(int argc, char** argv, Options& o, int& exitCode) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const OptionRow* row = findOption(a);
    if (!row) {
      std::fprintf(stderr, "vantorel: unknown option \"%s\" (see --help)\n", a.c_str());
      exitCode = 2;
      return false;
    }
    const char* v = nullptr;
    if (row->valueName) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vantorel: %s needs a value\n", a.c_str());
        exitCode = 2;
        return false;
      }
      v = argv[++i];
    }
    std::string why;
    if (!row->parse(o, v, why)) {
      std::fprintf(stderr, "vantorel: bad value \"%s\" for %s%s\n", v, a.c_str(),
                   why.empty() ? "" : (" (" + why + ")").c_str());
      exitCode = 2;
      return false;
    }
    if (o.help) {
      std::fputs(usage().c_str(), stdout);
      exitCode = 0;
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
  if (*modeNamed(o.mode) == GameMode::ZombieMode && o.pilot.level > 0)
    ZombieQModeManager::curSelectLevel = o.pilot.level;
  if (*modeNamed(o.mode) == GameMode::BreakBomb)
    BreakBombModeManager::curSelectLevel =
        o.pilot.level > 0 ? o.pilot.level : GameR::modeManager->getBombBreakModeLevel(map);
  return engine::World::get().loadScene("map" + std::to_string(o.pilot.map));
}

// What the runner's phone answers beyond the bridge's defaults: the consent check finishes at
// once and places the player in the consent region, and the ads class names a privacy page.
void installSimulatedPhone() {
  auto& phone = engine::World::get().service<engine::AndroidBridge>();
  const std::string consent = "com.admob.eu.consent.AdMobEUConsent";
  phone.setStaticField(consent, "bConsentUpdated", engine::AndroidValue::of(false));
  phone.setStaticField(consent, "isLocationInEea", engine::AndroidValue::of(false));
  phone.setFieldsOnCall(consent, "checkConsentStatus",
                        {{consent + ".bConsentUpdated", engine::AndroidValue::of(true)},
                         {consent + ".isLocationInEea", engine::AndroidValue::of(true)}});
  phone.setStaticField("zn.znsdk.ads.AdsId", "privacyPolicyUrl",
                       engine::AndroidValue::of("https://tavik.example/privacy-policy.html"));
}

// The runner's wall server: the packaged answer and pictures the setting "AdsTq" lists under
// "Offline" answer its links, so that no run reaches the network.
void serveWallOffline(const engine::Content& content) {
  auto text = content.loadText("AdsTq");
  auto settings = text ? engine::json::parse(*text) : std::nullopt;
  const engine::Value* offline = settings ? settings->find("Offline") : nullptr;
  if (!offline || !offline->asObject()) return;
  auto& http = engine::World::get().service<engine::HttpClient>();
  for (const auto& [url, file] : *offline->asObject()) {
    auto bytes = engine::Files::readAllBytes(
        engine::Files::join(content.streamingAssetsPath(), file.stringOr("")));
    if (!bytes) continue; // logged by the read
    http.setRoute(url, {200, std::string(bytes->begin(), bytes->end()), ""});
  }
}

// On the store's path a level past the best one reached on the map is locked in the level list,
// and the autopilot would play another one. Asked once the menu scene's start-up has read the
// stored progress.
bool levelReached(const Options& o) {
  int best = GameR::modeManager->getSniperModeLevel(o.pilot.map - 1);
  if (o.pilot.level <= best) return true;
  std::fprintf(stderr,
               "vantorel: bad value \"%d\" for --level (the best level reached on map %d is %d)\n",
               o.pilot.level, o.pilot.map, best);
  return false;
}

} // namespace

int main(int argc, char** argv) {
  installGame();
  Options options;
  int exitCode = 0;
  if (!parseArgs(argc, argv, options, exitCode)) return exitCode;
  if (options.runtime.dataFolder.empty()) options.runtime.dataFolder = engine::defaultDataFolder();

  if (options.maxSeconds < 0) options.maxSeconds = 900.0 * options.pilot.missions;
  installStopSignals();

  if (!engine::startRuntime(options.runtime)) return 1;
  engine::World& world = engine::World::get();
  installSimulatedPhone();
  serveWallOffline(*world.content());
  world.setTrace(options.trace);
  engine::World::get().service<engine::AnalyticsClient>().setTrace(options.trace);
  if (options.screenWidth > 0) engine::Screen::setSize(options.screenWidth, options.screenHeight);
  // Without its core tables and templates the game would only play missions it cannot win.
  if (auto fault = CoreContent::check(*world.content())) {
    std::fprintf(stderr, "vantorel: broken installation: %s %s\n", fault->file.c_str(),
                 fault->why.c_str());
    return 1;
  }
  const auto& sceneList = world.content()->sceneList();
  if (!options.scene.empty() &&
      std::find(sceneList.begin(), sceneList.end(), options.scene) == sceneList.end()) {
    std::string names;
    for (const std::string& name : sceneList) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "vantorel: bad value \"%s\" for --scene (scenes are %s)\n",
                 options.scene.c_str(), names.c_str());
    return 2;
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
    auto parsed = engine::InputScript::parse(text.str(), &error, gameStateNames());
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
  // A run is read by a person: the default job's own lines and a script's results on stdout, and
  // of the game's debug log only what went wrong, unless asked for all of it.
  if (!options.verbose && !options.trace)
    engine::log::setSink([](engine::log::Level level, std::string_view line) {
      if (level == engine::log::Level::Info) return;
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(engine::log::levelName(level).size()),
                   engine::log::levelName(level).data(), static_cast<int>(line.size()),
                   line.data());
    });
  if (!options.scene.empty()) {
    world.step(world.frameStep()); // the menu scene's start-up builds the tables
    world.loadScene(options.scene);
    // The scene's own menus choose the mode: the autopilot goes through them.
    options.pilot.scene = options.scene;
    if (!options.mode.empty()) options.pilot.mode = modeNamed(options.mode);
  } else if (!options.mode.empty()) {
    world.step(world.frameStep()); // the menu scene's start-up builds the tables
    if (!startMissionDirectly(options)) return 1;
    // The player picked the mode: the autopilot plays it knowing which one it is.
    options.pilot.mode = modeNamed(options.mode);
  }
  bool scriptOk = true;
  if (scripted) {
    world.step(world.frameStep()); // the menu scene comes in at the first frame
    engine::ScriptRunner runner;
    runner.setFrameHook([&options] {
      crashIfDue(options);
      return g_stopSignal == 0;
    });
    if (!options.script.empty() && !runner.run(script)) {
      std::fprintf(stderr, "vantorel: %s: %s\n", options.script.c_str(), runner.error().c_str());
      scriptOk = false;
    }
    if (scriptOk && options.console && !runner.stopped())
      scriptOk = runner.runConsole(std::cin, std::cout, gameStateNames());
  }

  auto wallStart = std::chrono::steady_clock::now();
  long long frames = 0;
  RunReport report(stdout);
  report.setProgress(options.realtime || options.pilot.missions > 1);
  report.setWaveGoal(options.waves);
  Autopilot pilot(options.pilot, report);
  // The store path plays only the levels reached; --mode takes any.
  bool levelUnchecked = autopilot && options.mode.empty() && options.pilot.level > 0;
  auto done = [&] {
    if (world.quitRequested() || g_stopSignal) return true;
    if (autopilot)
      return pilot.done() || report.survived() ||
             world.clock().unscaledTime() >= options.maxSeconds;
    if (options.frames >= 0) return frames >= options.frames;
    return world.clock().unscaledTime() + 1e-9 >= options.seconds;
  };
  while (!scripted && !done()) {
    if (autopilot) pilot.frame();
    world.step(world.frameStep());
    if (levelUnchecked && GameR::modeManager) {
      levelUnchecked = false;
      if (!levelReached(options)) return 2;
    }
    if (autopilot) report.frame();
    ++frames;
    crashIfDue(options);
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
  int stopStatus = g_stopSignal ? 128 + g_stopSignal : 0;
  if (autopilot) {
    report.finish();
    // A run cut short says so, above its result: the missions asked were not all played.
    std::string played = std::to_string(report.results().size()) + " of " +
                         std::to_string(options.pilot.missions) + " missions";
    bool capped = !stopStatus && !pilot.done() && !report.survived() && !world.quitRequested();
    if (stopStatus)
      std::printf("stopped by %s after %s\n", signalName(g_stopSignal), played.c_str());
    else if (capped)
      std::printf("stopped at the time cap after %s\n", played.c_str());
    if (report.results().empty())
      std::printf("result: none (no mission was finished)\n");
    else
      std::printf("result: %s\n", RunReport::format(report.results().back()).c_str());
    if (stopStatus) return stopStatus;
    if (capped || report.results().empty()) return 1;
  }
  if (stopStatus) {
    std::fflush(stdout); // the summary comes first
    std::fprintf(stderr, "vantorel: stopped by %s\n", signalName(g_stopSignal));
    return stopStatus;
  }
  return scriptOk ? 0 : 1;
}
