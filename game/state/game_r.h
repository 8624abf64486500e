#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class LoadOp;
}
class MapManagerR;
class WeaponManagerR;
class PropManagerR;
class ModeManagerR;
class GameManagerR;
class GameSoundResR;

// The game's global state. The component sits on the menu scene's game-state object and holds
// nothing itself: everything is static and outlives scene changes. Its creation runs the
// start-up of the whole game: the kit, the reward receiver, the screen kept awake and, once per
// run, the data managers, the game manager and the player record. Main thread only.
class GameR : public engine::Component {
public:
  static GameState gameState;
  static std::shared_ptr<engine::LoadOp> async;
  // Silences the sound registries' cues; not stored.
  static bool bSound;
  static float sensitivityValue;
  static float smoothSpeed;
  static float fov;
  static float fovmin;
  static float fovmax;
  static GameState playBackMenuFrom;
  static bool bShowedFirstAd;
  // Caches of stored switches; -1 until first read.
  static int isAutoFire;
  static int isPlayedGame;
  static std::unique_ptr<MapManagerR> mapManager;
  static std::unique_ptr<WeaponManagerR> weaponManager;
  static std::unique_ptr<PropManagerR> propManager;
  static std::unique_ptr<ModeManagerR> modeManager;
  static std::unique_ptr<GameManagerR> gameManager;
  // The menu sound registry of the loaded scene; empty while none exists.
  static engine::Ref<GameSoundResR> gameSoundRes;
  // The state of a run before its start-up: the menu, sound on, the default look, no data
  // managers.
  static void resetStatics();

  static constexpr const char* sensitivityKey = "sensitivity";
  static constexpr const char* smoothSpeedKey = "smoothSpeed";
  static constexpr const char* isAutoFireStr = "IsAutoFireStr";
  static constexpr const char* isPlayedGameStr = "IsPlayedGame";
  static constexpr const char* packageName = "com.tavik.vantorel";

  static void SetGameState(GameState state) { gameState = state; }
  static void SetSensitivityValue(float value);
  static void SetSmoothSpeed(float value);
  // Read from the engine's store once per run; the setter writes it there without a save.
  static bool IsAutoFire();
  static void set_IsAutoFire(bool value);
  static bool IsPlayedGame();
  static void set_IsPlayedGame(bool value);

  // A coin grant from the phone side as decimal text. Text that is not a decimal int is
  // ignored; the total stays within 0 and the int range.
  void AddCoins(const std::string& text);

  // The game's start-up; runs at every creation of a game-state object.
  static void StartUp();

  void awake() override;
  static void describe(engine::ClassBuilder<GameR>& c);
};
