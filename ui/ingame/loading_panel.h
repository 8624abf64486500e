#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class LoadOp;
class ProgressBar;
} // namespace engine

// The loading screen of every scene: it starts loading a scene with its activation held, fills
// its bar by scaled time over `loadingTime` seconds, then lets the new scene take over and runs
// the finish action once, still in the old scene. A load that is ready sooner waits for the full
// bar; a slower one keeps the full bar up until it is ready. Reached through its static. Main
// thread only.
class LoadingPanel : public engine::Component {
public:
  using Action = std::function<void()>;

  static engine::Ref<LoadingPanel> LoadingPanelScript;

  engine::Ref<engine::GameObject> LoadingPanelObj;
  engine::Ref<engine::ProgressBar> uiSlider;
  bool IsShow = false;
  float loadingTime = 3;
  float totalLoadingTime = 0;
  std::shared_ptr<engine::LoadOp> ao;
  Action m_LoadFinishAction;

  // Shows the panel and loads `sceneName`; false (and a log line) when the scene is unknown.
  bool Load(const std::string& sceneName, Action loadFinishAction = nullptr);
  // The same from anywhere: through the scene's panel, or straight through the engine when the
  // scene has none.
  static bool LoadScene(const std::string& sceneName, Action loadFinishAction = nullptr);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<LoadingPanel>& c);
};
