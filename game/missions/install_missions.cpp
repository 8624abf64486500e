/*
 * Introduces the mission classes to the engine in a single pass, pairing string names with C++
 * types. A component is registered under its own class name, and a class with static data also
 * passes World a pointer to its resetStatics, which is handed over here and not called. The two
 * registrations are independent, so a type can have one without the other. A new mission class has
 * to be added by hand, together with a reset if it keeps statics, because static values otherwise
 * outlive the objects that set them.
 */
#include "game/install_game.h"

#include "engine/scene/world.h"
#include "game/missions/break_bomb.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_anim_s.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/gangster_s.h"
#include "game/missions/gangster_sound_controller_new.h"
#include "game/missions/gangster_sound_controller_s.h"
#include "game/missions/hostage.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/q_gangster_sound_controller.h"
#include "game/missions/role_i.h"
#include "game/missions/role_imp.h"
#include "game/missions/terrorist.h"
#include "game/missions/terrorist_for_break_bomb.h"
#include "game/missions/terrorist_for_resued_hostage.h"
#include "game/missions/zombie_q.h"
#include "game/missions/zombie_q_mode_manager.h"

// By source file in path order, each file's entries in the order it defines them.
void installMissions() {
  using engine::registerComponent;
  using engine::World;
  registerComponent<BreakBomb>("BreakBomb");
  registerComponent<BreakBombModeManager>("BreakBombModeManager");
  World::registerStaticReset("BreakBombModeManager", &BreakBombModeManager::resetStatics);
  registerComponent<EliteQModeManager>("EliteQModeManager");
  World::registerStaticReset("EliteQModeManager", &EliteQModeManager::resetStatics);
  registerComponent<GamePlayR>("GamePlayR");
  World::registerStaticReset("GamePlayR", &GamePlayR::resetStatics);
  registerComponent<GameResR>("GameResR");
  registerComponent<GangsterAnimS>("GangsterAnimS");
  registerComponent<GangsterManagerS>("GangsterManagerS");
  World::registerStaticReset("GangsterManagerS", &GangsterManagerS::resetStatics);
  // These four types share one header family: the gun, knife and sniper opponents and their
  // animation component are separate registrations, so each can be found under its own name.
  registerComponent<GangsterQ>("GangsterQ");
  registerComponent<GangsterKnifeQ>("GangsterKnifeQ");
  registerComponent<GangsterSniperQ>("GangsterSniperQ");
  registerComponent<GangsterQAnim>("GangsterQAnim");
  registerComponent<GangsterQModeManager>("GangsterQModeManager");
  World::registerStaticReset("GangsterQModeManager", &GangsterQModeManager::resetStatics);
  registerComponent<GangsterS>("GangsterS");
  World::registerStaticReset("GangsterS", &GangsterS::resetStatics);
  registerComponent<GangsterSoundControllerNew>("GangsterSoundControllerNew");
  registerComponent<GangsterSoundControllerS>("GangsterSoundControllerS");
  registerComponent<Hostage>("Hostage");
  World::registerStaticReset("Hostage", &Hostage::resetStatics);
  // The reset on the next line matters here because the counters, the time limit, the rescue flag
  // and the reference to the manager itself are all static.
  registerComponent<HostageRescueModeManager>("HostageRescueModeManager");
  World::registerStaticReset("HostageRescueModeManager", &HostageRescueModeManager::resetStatics);
  registerComponent<QGangsterSoundController>("QGangsterSoundController");
  // RoleI gets a reset but no component registration. Its tags and its player and target links are
  // static, so they need clearing even though no component is registered under that name here.
  World::registerStaticReset("RoleI", &RoleI::resetStatics);
  registerComponent<RoleImp>("RoleImp");
  World::registerStaticReset("RoleImp", &RoleImp::resetStatics);
  registerComponent<Terrorist>("Terrorist");
  registerComponent<TerroristForBreakBomb>("TerroristForBreakBomb");
  registerComponent<TerroristForResuedHostage>("TerroristForResuedHostage");
  World::registerStaticReset("TerroristForResuedHostage", &TerroristForResuedHostage::resetStatics);
  registerComponent<ZombieQ>("ZombieQ");
  registerComponent<ZombieQAnim>("ZombieQAnim");
  registerComponent<ZBSound>("ZBSound");
  registerComponent<ZombieQModeManager>("ZombieQModeManager");
  World::registerStaticReset("ZombieQModeManager", &ZombieQModeManager::resetStatics);
  // TargetCamera has no include of its own name; its declaration arrives through one of the
  // headers above, so removing an include that seems unrelated can break this line.
  registerComponent<TargetCamera>("TargetCamera");
  World::registerStaticReset("TargetCamera", &TargetCamera::resetStatics);
}
