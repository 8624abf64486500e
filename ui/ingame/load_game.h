#pragma once

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// A scene bootstrap: a scene started without the game's root object (tagged "GamePlay") makes
// one from its template, named "Game4". Main thread only.
class LoadGame : public engine::Component {
public:
  static constexpr const char* kRootTag = "GamePlay";
  static constexpr const char* kRootName = "Game4";

  engine::TemplateRef game;

  void start() override;
  static void describe(engine::ClassBuilder<LoadGame>& c);
};

// Keeps its object across scene loads, one instance only: a later copy destroys its object as
// it is created.
class LoadLevelUnDestroy : public engine::Component {
public:
  static engine::Ref<engine::GameObject> Instance;
  static void resetStatics();

  void awake() override;
  static void describe(engine::ClassBuilder<LoadLevelUnDestroy>& c);
};
