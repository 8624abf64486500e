#pragma once

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/clock.h"
#include "engine/scene/game_object.h"

namespace engine {

class Content;
struct SequenceState;
class LoadOp;

// A platform service that takes part in the frame (physics, input, animation, audio, HTTP,
// drawing). The world owns its systems and calls them at the marked steps of the frame.
class System {
public:
  virtual ~System() = default;
  // Step 4: the simulation of one physics step, after the components' physics hooks.
  virtual void physicsStep(double /*dt*/) {}
  // Step 5: input state and widget events, before any per-frame update.
  virtual void input() {}
  // Step 7, after timed calls and sequences: completions handed over from worker threads.
  virtual void completions() {}
  // Step 8: navigation agents and animation, by scaled frame time.
  virtual void animate(double /*dt*/) {}
  // Step 10: audio bookkeeping.
  virtual void audio() {}
  // Step 11: the drawing pass.
  virtual void draw() {}
  // Before the objects of the outgoing scene are destroyed.
  virtual void sceneUnloading() {}
  // After the new scene's objects are created and their creation hooks ran.
  virtual void sceneLoaded() {}
  // Test reset: forget everything.
  virtual void reset() {}
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool valid() const { return buildIndex >= 0; }
};

// The running game: every object and component, the clock, timed calls, sequences, messages
// and scenes. One per process, reached through World::get(). Main thread only, except
// postBridgeMessage, which any thread may call.
//
// Frame order (step()), relied on by every component:
//  1. Advance the clock.
//  2. Switch scenes if a switch is due: non-persistent objects are destroyed (hooks run), then
//     every object of the new scene is created, with all creation and enable hooks.
//  3. First update of every enabled component that has not had one, in execution order. Objects
//     created later in the frame get theirs at the next step 3.
//  4. Physics steps: one per 0.02 s of accumulated scaled time, none at time scale 0. Each runs
//     the physics hooks in execution order, then the systems' simulation (with collision and
//     trigger callbacks), then sequences waiting for the next physics step.
//  5. Input: systems' input, then phone-side bridge messages. No physics step runs between 5
//     and 6.
//  6. Per-frame updates, in execution order.
//  7. Due timed calls, then sequences waiting for a frame, seconds or an operation, then the
//     systems' completions (HTTP).
//  8. Systems animate (navigation agents, clip and state-machine animation).
//  9. After-all updates, in execution order.
// 10. Systems' audio bookkeeping.
// 11. Drawing pass: components' onDrawPass, then systems' draw.
// 12. End-of-frame waits, then destroyed objects and components are freed.
// Execution order: the class's order number, then the order in which components were created
// (file order for authored objects).
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& get();

  // --- frame ---
  void step(double unscaledDelta);
  // Steps `frames` frames of the current frame step.
  void stepFrames(int frames);
  // Steps whole frames until at least `seconds` of unscaled time passed.
  void advance(double seconds);
  double frameStep() const { return m_frameStep; }
  void setFrameStep(double seconds) { m_frameStep = seconds; }
  Clock& clock() { return m_clock; }
  bool inFrame() const { return m_inFrame; }

  // --- content and scenes ---
  void setContent(std::shared_ptr<Content> content);
  Content* content() const { return m_content.get(); }
  SceneInfo activeScene() const { return m_activeScene; }
  // Takes effect at the next frame start; an unknown scene logs an error and changes nothing.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  std::shared_ptr<LoadOp> loadSceneAsync(const std::string& name);
  std::shared_ptr<LoadOp> loadSceneAsync(int buildIndex);
  // Unscaled seconds an asynchronous load takes to reach 0.9.
  void setAsyncLoadTime(double seconds) { m_asyncLoadTime = seconds; }
  using SceneLoadedFn = std::function<void(const SceneInfo&)>;
  int onSceneLoaded(SceneLoadedFn fn);
  void removeSceneLoaded(int id);

  // --- objects ---
  // A new active root object in the active scene.
  GameObject* createObject(std::string name);
  template <class T> T* createObjectWith(std::string name) { return createObject(name)->add<T>(); }
  GameObject* instantiate(const TemplateRef& tpl, GameObject* parent = nullptr,
                          bool keepWorldPlacement = false);
  GameObject* instantiate(const TemplateRef& tpl, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);
  // Copies an object as it was authored (its desc), not its run-time state.
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr,
                          bool keepWorldPlacement = false);
  void destroy(GameObject* object);
  void destroy(Component* component);
  void keepAcrossLoads(GameObject* object);

  // Lookups over active, not destroyed objects, in file then creation order.
  GameObject* findByName(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T> T* findFirst() const;
  template <class T> std::vector<T*> findAll() const;
  std::vector<GameObject*> objects(bool includeInactive = false) const;
  size_t objectCount() const;
  // Called by the scene core whenever objects or components come, go, or change activity.
  void structureChanged() { ++m_structureVersion; }

  // --- layers and tags (from the project settings) ---
  int layerIndex(std::string_view name) const;
  std::string layerName(int index) const;

  // --- timed calls by name (scaled seconds) ---
  bool invoke(Component& host, const std::string& method, double seconds);
  bool invokeRepeating(Component& host, const std::string& method, double seconds, double rate);
  void cancelInvoke(Component& host, const std::string& method);
  void cancelInvoke(Component& host);
  bool isInvoking(const Component& host, const std::string& method) const;
  bool isInvoking(const Component& host) const;

  // --- messages by name ---
  // Synchronous; see engine/scene/messages.h.
  void send(GameObject& target, const std::string& method, const MessageArg& arg = {},
            bool required = false);
  void sendUpwards(GameObject& target, const std::string& method, const MessageArg& arg = {},
                   bool required = false);
  void broadcast(GameObject& target, const std::string& method, const MessageArg& arg = {},
                 bool required = false);
  // Any thread. Delivered in the next input step to the first active object of that name.
  void postBridgeMessage(std::string objectName, std::string method, std::string text);

  // --- application events (raised by the runner) ---
  void applicationPause(bool paused);
  void applicationFocus(bool focused);
  void applicationQuit();
  void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  // --- systems ---
  template <class T> T* addSystem(std::unique_ptr<T> system);
  template <class T> T* system() const;
  // Engine modules register their system from a static initialiser:
  //   const bool kInstalled = engine::World::registerBuiltInSystem<PhysicsWorld>();
  // The world creates each registered system once, at the first reset (startRuntime and every
  // test fixture reset), and keeps it; resets call the system's reset().
  template <class T> static bool registerBuiltInSystem();
  void installBuiltInSystems();

  // --- sequences (see engine/scene/sequence.h) ---
  std::shared_ptr<SequenceState> startSequence(Component& host, std::string name,
                                               std::coroutine_handle<> body, SequenceState*& slot);
  void stopSequence(SequenceState& seq);
  // All of the host's sequences, or those of one name.
  void stopSequences(Component& host, const std::string* name);
  std::vector<std::shared_ptr<SequenceState>>& sequences() { return m_sequences; }

  // --- tests ---
  // Clears every object, scene, timed call, sequence and bridge message, restarts the clock at
  // scale 1, reseeds the shared random source and runs every registered static reset.
  void resetForTest();
  static void registerStaticReset(std::function<void()> reset);
  // The install lists' form: the name (the class, or the file for file-level state) lets a test
  // pin the order in which resets run.
  static void registerStaticReset(std::string name, std::function<void()> reset);
  static std::vector<std::string> staticResetNames();
  // The install's view of the reset list: how many are registered, and running those from one on.
  static size_t staticResetCount();
  static void runStaticResets(size_t from);

  // Trace of scene loads and message deliveries (the runner's --trace).
  void setTrace(bool on) { m_trace = on; }
  bool trace() const { return m_trace; }

  // Internal to the engine.
  void registerComponent(Component& c);
  void componentEnabledChanged(Component& c);
  uint64_t nextSequence() { return ++m_sequenceCounter; }
  int currentSceneLoad() const { return m_sceneLoadCounter; }
  GameObject* adoptObject(std::unique_ptr<GameObject> object);
  void runCreationHooks(const std::vector<GameObject*>& built);

private:
  struct TimedCall {
    Ref<Component> host;
    const MethodInfo* method = nullptr;
    double due = 0;
    double repeat = -1;
    uint64_t order = 0;
  };
  struct BridgeMessage {
    std::string object, method, text;
  };
  struct PendingScene {
    SceneInfo scene;
    std::shared_ptr<LoadOp> op;
  };

  void switchSceneIfDue();
  void doSwitch(const SceneInfo& scene);
  void runStarts();
  void runPhysics();
  template <class Fn> void eachRunnable(Fn fn);
  void runTimedCalls();
  void resumeSequences(int kind);
  void resume(SequenceState& seq);
  void finishSequence(SequenceState& seq);
  void deliverBridgeMessages();
  void freeDestroyed();
  void mergeNewComponents();
  void destroyNow(GameObject* object);
  void stopSequencesOfSubtree(GameObject& object);
  std::optional<SceneInfo> sceneByName(const std::string& name) const;
  std::optional<SceneInfo> sceneByIndex(int index) const;
  void deliver(GameObject& target, const std::string& method, const MessageArg& arg,
               bool& received);

  Clock m_clock;
  double m_frameStep = 1.0 / 60.0;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  bool m_trace = false;
  uint64_t m_sequenceCounter = 0;
  int m_sceneLoadCounter = 0;

  std::shared_ptr<Content> m_content;
  SceneInfo m_activeScene;
  std::vector<PendingScene> m_pendingScenes;
  double m_asyncLoadTime = 0.5;
  std::map<int, SceneLoadedFn> m_sceneLoaded;
  int m_sceneLoadedIds = 0;

  std::vector<std::unique_ptr<GameObject>> m_objects;
  bool m_objectsDirty = false;
  // Type lookups (findFirst, findAll) run many times a frame over a world that rarely changes:
  // each keeps its last answer until the structure version moves. Every change that can alter
  // an answer (an object made, destroyed or (de)activated, a component added or destroyed)
  // calls structureChanged().
  struct TypeLookup {
    uint64_t version = ~uint64_t{0};
    std::vector<void*> items;
  };
  template <class T> const std::vector<void*>& componentsOf() const;
  mutable std::map<std::type_index, TypeLookup> m_typeLookups;
  uint64_t m_structureVersion = 0;
  // Sorted by execution order; components created during a pass wait in m_newComponents.
  std::vector<Component*> m_order;
  std::vector<Component*> m_newComponents;
  bool m_componentsDirty = false;

  std::map<std::pair<double, uint64_t>, TimedCall> m_timedCalls;
  uint64_t m_timedCallCounter = 0;

  std::vector<std::shared_ptr<SequenceState>> m_sequences;

  std::mutex m_bridgeMutex;
  std::vector<BridgeMessage> m_bridge;

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> m_systems;
};

template <class T> const std::vector<void*>& World::componentsOf() const {
  TypeLookup& lookup = m_typeLookups[std::type_index(typeid(T))];
  if (lookup.version != m_structureVersion) {
    lookup.items.clear();
    for (auto& o : m_objects)
      if (!o->isDestroyed() && o->activeInHierarchy())
        for (T* t : o->getAll<T>()) lookup.items.push_back(t);
    lookup.version = m_structureVersion;
  }
  return lookup.items;
}

template <class T> T* World::findFirst() const {
  const std::vector<void*>& items = componentsOf<T>();
  return items.empty() ? nullptr : static_cast<T*>(items.front());
}

template <class T> std::vector<T*> World::findAll() const {
  const std::vector<void*>& items = componentsOf<T>();
  std::vector<T*> out;
  out.reserve(items.size());
  for (void* t : items) out.push_back(static_cast<T*>(t));
  return out;
}

template <class T> T* World::addSystem(std::unique_ptr<T> system) {
  T* raw = system.get();
  m_systems.emplace_back(std::type_index(typeid(T)), std::move(system));
  return raw;
}

using SystemFactory = std::pair<std::type_index, std::function<std::unique_ptr<System>()>>;
std::vector<SystemFactory>& builtInSystems();

template <class T> bool World::registerBuiltInSystem() {
  builtInSystems().emplace_back(std::type_index(typeid(T)),
                                [] { return std::unique_ptr<System>(new T()); });
  return true;
}

template <class T> T* World::system() const {
  for (auto& [type, s] : m_systems)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

// Registers a component class so authored data can name it. Call from a static initialiser in
// the class's .cpp: `const bool kRegistered = engine::registerComponent<Foo>("Foo");`.
bool registerComponentType(const std::string& name, ClassInfo& info);
const ClassInfo* componentType(std::string_view name);
std::vector<std::string> componentTypeNames();
template <class T> bool registerComponent(const std::string& name) {
  return registerComponentType(name, classInfoStorage<T>());
}

} // namespace engine
