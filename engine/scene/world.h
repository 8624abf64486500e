#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/message_bus.h"
#include "engine/scene/object_lookups.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/sequence_runner.h"
#include "engine/scene/timed_call_queue.h"
#include "engine/scene/type_slot.h"

namespace engine {

class Content;
class LoadOp;

// A platform service that takes part in the frame (physics, input, animation, audio, HTTP,
// drawing). The world owns its systems and calls them at the marked steps of the frame, in the
// order they were added.
class System {
public:
  virtual ~System() = default;
  // Step 4: the simulation of one physics step, after the components' physics hooks.
  virtual void physicsStep(double /*dt*/) {}
  // Step 5: input state and widget events, before any per-frame update.
  virtual void input() {}
  // Step 7, after timed calls and sequences: completions handed over from worker threads.
  virtual void completions() {}
  // Step 8: animation and navigation agents, by scaled frame time.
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

// The running game: every object and component, the clock, the systems, and the parts that keep
// timed calls (timedCalls()), messages and the phone-side queue (messages()), scenes (scenes()),
// sequences (sequences()) and lookups (lookups()). One per process, reached through
// World::get(). Main thread only, except messages().postBridgeMessage, which any thread may call.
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
//  8. Systems animate: clip and state-machine animation, then navigation agents, then particles.
//  9. After-all updates, in execution order.
// 10. Systems' audio bookkeeping.
// 11. Drawing pass: components' onDrawPass, then systems' draw.
// 12. End-of-frame waits, then destroyed objects and components are freed.
// Execution order: the class's order number, then the order in which components were created
// (file order for authored objects). Systems run each step in the order they were added (the
// built-in ones in registration order).
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Inline: asked hundreds of thousands of times a run, from every layer.
  static World& get() {
    static World world;
    return world;
  }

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

  // --- the parts ---
  SceneLoader& scenes() { return m_scenes; }
  ObjectLookups& lookups() { return m_lookups; }
  const ObjectLookups& lookups() const { return m_lookups; }
  TimedCallQueue& timedCalls() { return m_timedCalls; }
  MessageBus& messages() { return m_messages; }
  SequenceRunner& sequences() { return m_sequences; }

  // --- scenes ---
  Content* content() const { return m_scenes.content(); }
  SceneInfo activeScene() const { return m_scenes.activeScene(); }
  // Takes effect at the next frame start; an unknown scene logs an error and changes nothing.
  bool loadScene(const std::string& name) { return m_scenes.load(name); }
  bool loadScene(int buildIndex) { return m_scenes.load(buildIndex); }
  std::shared_ptr<LoadOp> loadSceneAsync(const std::string& name) {
    return m_scenes.loadAsync(name);
  }
  std::shared_ptr<LoadOp> loadSceneAsync(int buildIndex) { return m_scenes.loadAsync(buildIndex); }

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
  std::vector<GameObject*> objects(bool includeInactive = false) const;
  size_t objectCount() const;

  // Lookups over active, not destroyed objects, in file then creation order.
  GameObject* findByName(std::string_view name) const { return m_lookups.findByName(name); }
  GameObject* findWithTag(std::string_view tag) const { return m_lookups.findWithTag(tag); }
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const {
    return m_lookups.findAllWithTag(tag);
  }
  template <class T> T* findFirst() const { return m_lookups.findFirst<T>(); }
  template <class T> std::vector<T*> findAll() const { return m_lookups.findAll<T>(); }

  // --- layers and tags (from the project settings) ---
  int layerIndex(std::string_view name) const;
  std::string layerName(int index) const;

  // --- timed calls and messages (see engine/scene/timed_calls.h and messages.h) ---
  bool invoke(Component& host, const std::string& method, double seconds) {
    return m_timedCalls.invoke(host, method, seconds);
  }
  void cancelInvoke(Component& host, const std::string& method) {
    m_timedCalls.cancel(host, method);
  }
  void send(GameObject& target, const std::string& method, const MessageArg& arg = {},
            bool required = false) {
    m_messages.send(target, method, arg, required);
  }
  void sendUpwards(GameObject& target, const std::string& method, const MessageArg& arg = {},
                   bool required = false) {
    m_messages.sendUpwards(target, method, arg, required);
  }

  // --- application events (raised by the runner) ---
  void applicationPause(bool paused);
  void applicationFocus(bool focused);
  void applicationQuit();
  void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  // --- systems ---
  template <class T> T* addSystem(std::unique_ptr<T> system);
  // The system of that type, or null when the world has none (nothing is created).
  template <class T> T* system() const;
  // A platform service (HTTP, analytics, the phone bridge, ...): the built-in systems are created
  // on first use, so this never fails for a registered built-in type.
  template <class T> T& service();
  // The install lists register the built-in systems, in the order they run at each step:
  //   World::registerBuiltInSystem<PhysicsWorld>();
  // The world creates each registered system once, at the first reset (startRuntime and every
  // test fixture reset), and keeps it; resets call the system's reset().
  template <class T> static bool registerBuiltInSystem();
  void installBuiltInSystems();

  // --- tests ---
  // Clears every object, scene, timed call, sequence and bridge message, restarts the clock at
  // scale 1, reseeds the shared random source and runs every registered static reset.
  void resetForTest();
  // Called by the install lists only. The name (the class, or the file for file-level state)
  // lets a test pin the order in which resets run.
  static void registerStaticReset(std::string name, std::function<void()> reset);
  static std::vector<std::string> staticResetNames();
  // The install's view of the reset list: how many are registered, and running those from one on.
  static size_t staticResetCount();
  static void runStaticResets(size_t from);

  // Trace of scene loads and message deliveries (the runner's --trace).
  void setTrace(bool on);
  bool trace() const { return m_trace; }

  // Internal to the scene core (objects, components and the scene builder).
  void registerComponent(Component& c);
  void componentEnabledChanged(Component& c);
  uint64_t nextSequence() { return ++m_sequenceCounter; }
  // Moves with every change of a transform that asked to be watched (Transform::watchMoves).
  void noteWatchedMove() { ++m_watchedMoves; }
  uint64_t watchedMoves() const { return m_watchedMoves; }
  GameObject* adoptObject(std::unique_ptr<GameObject> object);
  void runCreationHooks(const std::vector<GameObject*>& built);

private:
  void switchSceneIfDue();
  void doSwitch(const SceneInfo& scene);
  void runStarts();
  void runPhysics();
  template <class Fn> void eachRunnable(const std::vector<Component*>& order, Fn fn);
  void dropDestroyedFromOrder();
  void resumeSequences(WaitKind kind) { m_sequences.resume(kind); }
  void freeDestroyed();
  void mergeNewComponents();
  void destroyNow(GameObject* object);

  Clock m_clock;
  double m_frameStep = 1.0 / 60.0;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  bool m_trace = false;
  uint64_t m_sequenceCounter = 0;
  uint64_t m_watchedMoves = 0;

  // Before the objects: the content it holds keeps their authored descriptions alive.
  SceneLoader m_scenes{m_clock};
  std::vector<std::unique_ptr<GameObject>> m_objects;
  bool m_objectsDirty = false;
  // Sorted by execution order; components created during a pass wait in m_newComponents.
  std::vector<Component*> m_order;
  // The parts of m_order the passes walk, in the same order: components still waiting for their
  // first update, and those whose class has a frame, after-all, physics or drawing hook of its
  // own. A world full of static colliders and props then costs its passes nothing.
  std::vector<Component*> m_startOrder;
  // What the last walk of m_startOrder saw: a component left waiting there can only become
  // ready through a new component, a change of structure (activation, creation) or of an
  // enabled flag, so while none happened the walk is skipped.
  uint64_t m_startsStructure = ~uint64_t{0};
  uint64_t m_startsEnableChanges = ~uint64_t{0};
  uint64_t m_enableChanges = 0;
  bool m_startsAdded = false;
  std::vector<Component*> m_updateOrder;
  std::vector<Component*> m_lateOrder;
  std::vector<Component*> m_fixedOrder;
  std::vector<Component*> m_drawOrder;
  std::vector<Component*> m_newComponents;
  bool m_componentsDirty = false;

  ObjectLookups m_lookups{m_objects};
  TimedCallQueue m_timedCalls{m_clock};
  SequenceRunner m_sequences{m_clock};
  MessageBus m_messages{m_lookups};

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> m_systems;
  // Systems found so far, by type slot (systems are only ever added, so a found one stays).
  mutable std::vector<System*> m_systemSlots;
};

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
  const size_t slot = typeSlot<T>();
  if (slot < m_systemSlots.size() && m_systemSlots[slot])
    return static_cast<T*>(m_systemSlots[slot]);
  for (auto& [type, s] : m_systems)
    if (type == std::type_index(typeid(T))) {
      if (slot >= m_systemSlots.size()) m_systemSlots.resize(slot + 1, nullptr);
      m_systemSlots[slot] = s.get();
      return static_cast<T*>(s.get());
    }
  return nullptr;
}

template <class T> T& World::service() {
  if (T* s = system<T>()) return *s;
  installBuiltInSystems();
  return *system<T>();
}

// Registers a component class so authored data can name it. The layers call it from their
// install lists (`registerComponent<Foo>("Foo")`); a test may register its own types too.
bool registerComponentType(const std::string& name, ClassInfo& info);
const ClassInfo* componentType(std::string_view name);
std::vector<std::string> componentTypeNames();
template <class T> bool registerComponent(const std::string& name) {
  return registerComponentType(name, classInfoStorage<T>());
}

} // namespace engine
