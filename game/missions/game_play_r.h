#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class GameSoundResPlayR;
class GameResR;
class MoveR;
class EffectsManagerR;
class ArmR;

// The map scene's bootstrap, on the object tagged "Games". Its creation publishes the scene's
// singletons in the statics below and settles which gun the player holds; its first update
// hands the scene's templates to the data tables and starts the mission. The statics are
// overwritten by every map scene and read as empty once their objects are gone; they are the
// only way the rest of the game reaches these components. Main thread only.
class GamePlayR : public engine::Component {
public:
  // A mission start is pending.
  bool bStartGame = false;
  // This scene's templates were handed over.
  bool bGame = false;

  // The map scene's mission sound registry.
  static engine::Ref<GameSoundResPlayR> gameSoundResPlay;
  static engine::Ref<GameResR> gameRes;
  // The movement-stick reader.
  static engine::Ref<MoveR> move;
  // The hit and blood effects spawner.
  static engine::Ref<EffectsManagerR> effectsManager;
  // The crosshair, on the object tagged "Arms".
  static engine::Ref<ArmR> arm;
  // The crosshair's parent object; the HUD hides and shows it.
  static engine::Ref<engine::GameObject> Canvas;
  // Empties the statics, as before the first map scene.
  static void resetStatics();

  void awake() override;
  void start() override;
  static void describe(engine::ClassBuilder<GamePlayR>& c);

private:
  void settleHeldGun();

  // The scene has the tagged objects a mission needs.
  bool m_sceneComplete = false;
};
