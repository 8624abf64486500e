/*
 * Connects a loaded map scene to the game's long-lived managers and starts the mission. awake()
 * finds the scene's shared components by tag, publishes them in the statics for other code, notes
 * whether the scene is complete and settles which gun the player holds. start() then hands the
 * scene's weapon, map and decoy objects to their managers and calls StartGame, in that order. An
 * incomplete scene is logged, and its objects are never handed over.
 */
#include "game/missions/game_play_r.h"

#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/missions/game_res_r.h"
#include "game/player/effects_manager_r.h"
#include "game/player/player_r_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/guns.h"
#include "game/state/map_manager_r.h"
#include "game/state/player_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/move_r.h"
#include "ui/menus/defense_ui.h"

engine::Ref<GameSoundResPlayR> GamePlayR::gameSoundResPlay;
engine::Ref<GameResR> GamePlayR::gameRes;
engine::Ref<MoveR> GamePlayR::move;
engine::Ref<EffectsManagerR> GamePlayR::effectsManager;
engine::Ref<ArmR> GamePlayR::arm;
engine::Ref<engine::GameObject> GamePlayR::Canvas;

void GamePlayR::resetStatics() {
  gameSoundResPlay.reset();
  gameRes.reset();
  move.reset();
  effectsManager.reset();
  arm.reset();
  Canvas.reset();
}

namespace {

constexpr int kExecutionOrder = 1000;
constexpr int kM16 = static_cast<int>(GUNS::M16);
constexpr int kDesertEagle = static_cast<int>(GUNS::DesertEagle);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);

// Null both when no object has the tag and when the tagged object lacks the component.
template <class T> T* componentOfTagged(const char* tag) {
  engine::GameObject* object = engine::World::get().findWithTag(tag);
  return object ? object->get<T>() : nullptr;
}

// An empty ref becomes a null entry instead of being dropped, so positions still match the source
// list.
std::vector<engine::GameObject*>
objectsOf(const std::vector<engine::Ref<engine::GameObject>>& refs) {
  std::vector<engine::GameObject*> out;
  out.reserve(refs.size());
  for (const auto& ref : refs) out.push_back(ref.get());
  return out;
}

} // namespace

void GamePlayR::describe(engine::ClassBuilder<GamePlayR>& c) {
  // The mission start writes into the crosshair, the HUD and the mission managers, whose own
  // first updates set their defaults; it has to come after all of them.
  c.order(kExecutionOrder);
}

void GamePlayR::awake() {
  if (PlayerR* player = PlayerRManager::player.get()) player->blood = 100.0f;

  engine::World& world = engine::World::get();
  gameSoundResPlay = componentOfTagged<GameSoundResPlayR>("Games");
  gameRes = componentOfTagged<GameResR>("Games");
  move = componentOfTagged<MoveR>("Games");
  effectsManager = componentOfTagged<EffectsManagerR>("Games");

  engine::GameObject* arms = world.findWithTag("Arms");
  arm = arms ? arms->get<ArmR>() : nullptr;
  Canvas = arms ? arms->parent() : nullptr;

  // Assumed complete until a check fails. The checks for the two tags are separate, so one load
  // can report both faults.
  m_sceneComplete = true;
  if (!world.findWithTag("Games")) {
    engine::log::error("GamePlayR: the scene has no object tagged \"Games\"; no mission starts");
    m_sceneComplete = false;
  } else if (!gameRes) {
    engine::log::error("GamePlayR: the object tagged \"Games\" has no GameResR; no mission starts");
    m_sceneComplete = false;
  }
  // Only the tagged object is required; one without an ArmR leaves arm null and the mission still
  // starts.
  if (!arms) {
    engine::log::error("GamePlayR: the scene has no object tagged \"Arms\"; no mission starts");
    m_sceneComplete = false;
  }

  settleHeldGun();
}

// Chooses the gun in hand from the number of games played. It needs the weapon manager, the player
// and the game manager, and changes nothing if one is absent.
void GamePlayR::settleHeldGun() {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  PlayerR* player = PlayerRManager::player.get();
  if (!weapons || !player || !GameR::gameManager) return;
  int current = player->curSelectedGun;
  // In the first two cases a player holding any other gun keeps it untouched.
  bool starterGun = current == kM16 || current == kDesertEagle;
  switch (GameR::gameManager->playCount) {
  case 0:
    // Both starter guns are filed; the first mission opens with the pistol.
    if (starterGun) {
      // Order matters: the gun equipped last is the one in hand, so here the pistol follows the
      // rifle.
      weapons->EquipeGun(kM16);
      weapons->EquipeGun(kDesertEagle);
    }
    break;
  case 1:
    if (starterGun) {
      // The same pair reversed, so the second mission opens with the M16.
      weapons->EquipeGun(kDesertEagle);
      weapons->EquipeGun(kM16);
    }
    break;
  default:
    // No mission starts with the grenade in hand.
    if (current != kBomb)
      player->setCurSelectedGun(current);
    else
      weapons->EquipeGun(weapons->getCurSelectedSubGun());
    break;
  }
}

void GamePlayR::start() {
  GameResR* res = gameRes.get();
  // The weapon manager and GameResR are required, while the map and prop managers are each skipped
  // when absent. bGame keeps the hand-over from running twice.
  if (GameR::weaponManager && !bGame && m_sceneComplete && res) {
    GameR::weaponManager->SetWeaponsPref(objectsOf(res->weapons));
    if (GameR::mapManager) GameR::mapManager->setMapsRref(objectsOf(res->maps));
    if (GameR::propManager) GameR::propManager->SetDecoyPref(res->decoy.get());
    bStartGame = true;
    bGame = true;
  }
  if (!bStartGame) return;
  // Cleared before the start, so one request starts one mission.
  bStartGame = false;
  // Reset before StartGame, so the new mission does not begin with an earlier result.
  DefenseUI::result = -1;
  if (GameR::gameManager) GameR::gameManager->StartGame();
  if (AudioManager* audio = AudioManager::Instance.get())
    audio->PlayAudio(audio->startGameClip, 1.0f, std::nullopt, false, false);
}
