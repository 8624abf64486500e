#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Clock;
class Content;
class LoadOp;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool valid() const { return buildIndex >= 0; }
};

// The build list's scenes: which one is active, the switches asked for (taken one per frame, in
// the order asked), asynchronous loads and their progress, and who hears of a finished load.
// The world does the switch itself (ending the old scene's objects and building the new ones)
// between switchStarting and switchDone. Owned by the world; main thread only.
class SceneLoader {
public:
  struct Switch {
    SceneInfo scene;
    std::shared_ptr<LoadOp> op; // null for a plain load
  };
  using SceneLoadedFn = std::function<void(const SceneInfo&)>;

  explicit SceneLoader(const Clock& clock) : m_clock(clock) {}
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  void setContent(std::shared_ptr<Content> content) { m_content = std::move(content); }
  Content* content() const { return m_content.get(); }
  SceneInfo activeScene() const { return m_activeScene; }
  // Which scene load made the objects being created now (0 before the first).
  int loadCount() const { return m_loadCount; }

  // Takes effect at the next frame start; an unknown scene logs an error and changes nothing.
  bool load(const std::string& name);
  bool load(int buildIndex);
  std::shared_ptr<LoadOp> loadAsync(const std::string& name);
  std::shared_ptr<LoadOp> loadAsync(int buildIndex);
  // Unscaled seconds an asynchronous load takes to reach 0.9.
  void setAsyncLoadTime(double seconds) { m_asyncLoadTime = seconds; }
  // Called after each switch, in the order registered; a callback may remove itself.
  int onSceneLoaded(SceneLoadedFn fn);
  void removeSceneLoaded(int id);

  // Frame step 2: moves the first asynchronous load on, and hands out the switch that is due,
  // if any: at most one a frame, and none while the first asked for is an unfinished or held
  // asynchronous load.
  std::optional<Switch> takeDueSwitch();
  // The outgoing scene's objects are gone: the new scene becomes the active one.
  void switchStarting(const SceneInfo& scene);
  // The new scene's objects exist and their creation hooks ran: tells the callbacks.
  void notifyLoaded(const SceneInfo& scene);
  // Ends the switch's asynchronous operation, if it had one (whether or not the scene loaded).
  void switchDone(const Switch& done);

  // Test reset: no active scene, nothing pending, no callbacks. The content stays.
  void reset();

private:
  std::optional<SceneInfo> byName(const std::string& name) const;
  std::optional<SceneInfo> byIndex(int index) const;

  const Clock& m_clock;
  std::shared_ptr<Content> m_content;
  SceneInfo m_activeScene;
  std::vector<Switch> m_pending;
  double m_asyncLoadTime = 0.5;
  std::map<int, SceneLoadedFn> m_sceneLoaded;
  int m_sceneLoadedIds = 0;
  int m_loadCount = 0;
};

} // namespace engine
