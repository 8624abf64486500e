/*
 * Owns the game objects and drives a frame as a fixed series of steps: scene switch, starts,
 * physics, updates, timed calls and sequences, drawing, and last the freeing of what was
 * destroyed. New components wait in m_newComponents until mergeNewComponents sorts them into
 * per-hook lists, so a pass does not see its list shift. Destroying runs hooks and marks objects
 * at once, but within a frame their memory is released only in freeDestroyed, so raw pointers held
 * by a pass stay usable. A scene switch builds all of its objects first and runs their creation
 * hooks afterwards.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <map>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/load_op.h"

namespace engine {
namespace {

// A function-local static is built at its first use, so types may register during static
// initialization in any order. The std::less<> comparator lets componentType search by string_view
// without making a string.
std::map<std::string, ClassInfo*, std::less<>>& typeRegistry() {
  static std::map<std::string, ClassInfo*, std::less<>> r;
  return r;
}

struct StaticReset {
  std::string name;
  std::function<void()> run;
};

std::vector<StaticReset>& staticResets() {
  static std::vector<StaticReset> r;
  return r;
}

} // namespace

bool registerComponentType(const std::string& name, ClassInfo& info) {
  info.name = name;
  // Registering the same ClassInfo again is accepted; a different one under a taken name is
  // refused and the first stays.
  auto [it, inserted] = typeRegistry().emplace(name, &info);
  if (!inserted && it->second != &info) {
    log::error("component type \"" + name + "\" registered twice");
    return false;
  }
  return true;
}

const ClassInfo* componentType(std::string_view name) {
  auto it = typeRegistry().find(name);
  return it == typeRegistry().end() ? nullptr : it->second;
}

std::vector<std::string> componentTypeNames() {
  std::vector<std::string> out;
  for (auto& [n, _] : typeRegistry()) out.push_back(n);
  return out;
}

World::World() = default;
World::~World() {
  // Sequences hold coroutine frames that may point into components; end them first.
  m_sequences.releaseAll();
}

std::vector<SystemFactory>& builtInSystems() {
  static std::vector<SystemFactory> list;
  return list;
}

// Adds just the systems whose type is not there yet, so resetForTest can call it again without
// doubling them; the systems already present are kept.
void World::installBuiltInSystems() {
  for (auto& [type, make] : builtInSystems()) {
    bool present = false;
    for (auto& [t, _] : m_systems) present = present || t == type;
    if (!present) m_systems.emplace_back(type, make());
  }
}

void World::registerStaticReset(std::string name, std::function<void()> reset) {
  staticResets().push_back({std::move(name), std::move(reset)});
}

std::vector<std::string> World::staticResetNames() {
  std::vector<std::string> names;
  for (auto& r : staticResets()) names.push_back(r.name);
  return names;
}

size_t World::staticResetCount() {
  return staticResets().size();
}

// With an earlier staticResetCount() as `from`, only the resets registered since then run.
void World::runStaticResets(size_t from) {
  auto& resets = staticResets();
  for (size_t i = from; i < resets.size(); ++i) resets[i].run();
}

// ---------------------------------------------------------------- frame

void World::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) step(m_frameStep);
}

void World::advance(double seconds) {
  // The 1e-9 keeps rounding in the summed steps from costing one more frame.
  double end = m_clock.unscaledTime() + seconds - 1e-9;
  while (m_clock.unscaledTime() < end) step(m_frameStep);
}

void World::step(double unscaledDelta) {
  m_inFrame = true;
  m_clock.beginFrame(unscaledDelta);         // 1
  switchSceneIfDue();                        // 2
  // Starts come before physics and updates, because eachRunnable skips a component whose start has
  // not run. One created later in this frame therefore gets its first update in the next frame at
  // the earliest.
  runStarts();                               // 3
  runPhysics();                              // 4
  for (auto& [_, s] : m_systems) s->input(); // 5
  m_messages.deliverBridgeMessages();
  mergeNewComponents();
  eachRunnable(m_updateOrder, [](Component& c) { c.update(); }); // 6
  m_timedCalls.runDue();                                         // 7
  resumeSequences(WaitKind::NextFrame);
  for (auto& [_, s] : m_systems) s->completions();
  for (auto& [_, s] : m_systems) s->animate(m_clock.deltaTime()); // 8
  mergeNewComponents();
  eachRunnable(m_lateOrder, [](Component& c) { c.lateUpdate(); }); // 9
  for (auto& [_, s] : m_systems) s->audio();                       // 10
  mergeNewComponents();
  eachRunnable(m_drawOrder, [](Component& c) { c.onDrawPass(); }); // 11
  for (auto& [_, s] : m_systems) s->draw();
  resumeSequences(WaitKind::EndOfFrame); // 12
  // Comes after the last pass, when no walk over the order lists still needs the pointers.
  freeDestroyed();
  m_inFrame = false;
}

void World::mergeNewComponents() {
  if (m_newComponents.empty() && !m_componentsDirty) return;
  // Clearing this flag early does not cancel the end-of-frame free: both destroy paths also set
  // m_objectsDirty, which freeDestroyed checks too.
  if (m_componentsDirty) {
    dropDestroyedFromOrder();
    m_componentsDirty = false;
  }
  // Lower execution order goes first and ties go by m_sequence: (order 0, sequence 9) comes before
  // (order 5, sequence 2).
  auto less = [](const Component* a, const Component* b) {
    int oa = a->executionOrder(), ob = b->executionOrder();
    if (oa != ob) return oa < ob;
    return a->m_sequence < b->m_sequence;
  };
  auto insert = [&less](std::vector<Component*>& order, Component* c) {
    order.insert(std::upper_bound(order.begin(), order.end(), c, less), c);
  };
  for (auto* c : m_newComponents) {
    if (c->isDestroyed()) continue;
    insert(m_order, c);
    if (!c->m_started) {
      insert(m_startOrder, c);
      m_startsAdded = true;
    }
    // A component joins only the lists of the hooks its class has, so the passes need not visit
    // the others.
    const FrameHooks& hooks = c->classInfo().hooks;
    if (hooks.update) insert(m_updateOrder, c);
    if (hooks.lateUpdate) insert(m_lateOrder, c);
    if (hooks.fixedUpdate) insert(m_fixedOrder, c);
    if (hooks.drawPass) insert(m_drawOrder, c);
  }
  m_newComponents.clear();
}

void World::dropDestroyedFromOrder() {
  auto destroyed = [](Component* c) { return c->isDestroyed(); };
  std::erase_if(m_order, destroyed);
  std::erase_if(m_startOrder, destroyed);
  std::erase_if(m_updateOrder, destroyed);
  std::erase_if(m_lateOrder, destroyed);
  std::erase_if(m_fixedOrder, destroyed);
  std::erase_if(m_drawOrder, destroyed);
}

template <class Fn> void World::eachRunnable(const std::vector<Component*>& order, Fn fn) {
  // Indexing keeps this safe while hooks create components (they wait in m_newComponents).
  for (size_t i = 0; i < order.size(); ++i) {
    Component* c = order[i];
    // Tested right before the call, because an earlier hook in the same pass may have destroyed,
    // disabled or deactivated this component.
    if (c->m_started && !c->m_destroyed && c->m_enabled && c->m_object->m_activeInHierarchy) fn(*c);
  }
}

void World::runStarts() {
  mergeNewComponents();
  if (m_startOrder.empty()) return;
  const uint64_t structure = m_lookups.structureVersion();
  // Components left in the list could not start at the last walk. The code relies on an addition,
  // a structure change or an enable change being what alters that, and skips the walk when there
  // was none.
  if (!m_startsAdded && structure == m_startsStructure && m_enableChanges == m_startsEnableChanges)
    return;
  // Taken before the walk: what its hooks change makes the next frame walk again.
  m_startsAdded = false;
  m_startsStructure = structure;
  m_startsEnableChanges = m_enableChanges;
  for (size_t i = 0; i < m_startOrder.size(); ++i) {
    Component* c = m_startOrder[i];
    if (!c->m_started && c->m_awoken && !c->m_destroyed && c->m_enabled &&
        c->m_object->m_activeInHierarchy) {
      c->m_started = true;
      c->start();
    }
  }
  // Disabled or inactive components stay in the list and can start in a later frame.
  std::erase_if(m_startOrder, [](Component* c) { return c->m_started || c->m_destroyed; });
}

void World::runPhysics() {
  // The scale is tested again before each step, so a fixedUpdate that sets it to 0 ends the
  // catching up after its own step.
  while (m_clock.timeScale() > 0 && m_clock.takePhysicsStep()) {
    mergeNewComponents();
    m_clock.setInPhysics(true);
    eachRunnable(m_fixedOrder, [](Component& c) { c.fixedUpdate(); });
    for (auto& [_, s] : m_systems) s->physicsStep(Clock::kFixedDeltaTime);
    m_clock.setInPhysics(false);
    resumeSequences(WaitKind::PhysicsStep);
  }
}

void World::registerComponent(Component& c) {
  m_newComponents.push_back(&c);
}

// m_enableHookDone pairs the hooks, so onDisable runs only after an onEnable. The counter is
// raised even when no hook runs here, because runStarts compares it to decide whether to walk its
// list.
void World::componentEnabledChanged(Component& c) {
  ++m_enableChanges;
  GameObject* o = c.m_object;
  if (!o || !o->m_activeInHierarchy || o->m_building) return;
  if (c.m_enabled) {
    if (!c.m_awoken) {
      c.m_awoken = true;
      c.awake();
    }
    // Tested again, because awake may have disabled or destroyed the component, or toggled it in a
    // nested call that already ran the enable hook.
    if (!c.m_enableHookDone && c.m_enabled && !c.m_destroyed) {
      c.m_enableHookDone = true;
      c.onEnable();
    }
  } else if (c.m_enableHookDone) {
    c.m_enableHookDone = false;
    c.onDisable();
  }
}

// Wakes and enables one component after the other, object by object. An awake hook can reach
// objects later in the list, but their own awake has not run yet.
void World::runCreationHooks(const std::vector<GameObject*>& built) {
  for (auto* o : built) {
    if (o->m_destroyed || !o->m_activeInHierarchy) continue;
    // A copy, since awake may add components and grow m_components.
    std::vector<Component*> snapshot;
    for (auto& c : o->m_components) snapshot.push_back(c.get());
    for (auto* c : snapshot) {
      if (c->m_destroyed || c->m_awoken || !o->m_activeInHierarchy) continue;
      c->m_awoken = true;
      c->awake();
      if (c->m_enabled && !c->m_destroyed && o->m_activeInHierarchy && !c->m_enableHookDone) {
        c->m_enableHookDone = true;
        c->onEnable();
      }
    }
  }
}

// ---------------------------------------------------------------- objects

GameObject* World::adoptObject(std::unique_ptr<GameObject> object) {
  object->m_sceneLoad = m_scenes.loadCount();
  m_objects.push_back(std::move(object));
  m_lookups.structureChanged();
  m_lookups.membershipChanged();
  return m_objects.back().get();
}

GameObject* World::createObject(std::string name) {
  auto o = adoptObject(std::make_unique<GameObject>(std::move(name), nextSequence()));
  o->refreshActive(true, true);
  return o;
}

GameObject* World::instantiate(const TemplateRef& tpl, GameObject* parent,
                               bool keepWorldPlacement) {
  if (!tpl) {
    log::error("instantiate: empty template");
    return nullptr;
  }
  if (!keepWorldPlacement || !parent) {
    auto r = SceneBuilder::build(*tpl.file(), {tpl.root()}, parent);
    return r.roots.empty() ? nullptr : r.roots.front();
  }
  // Keep the template's pose as a world pose under the parent.
  auto r = SceneBuilder::build(*tpl.file(), {tpl.root()}, nullptr, false);
  if (r.roots.empty()) return nullptr;
  // The parent is set before the creation hooks run, so awake sees the final place in the tree.
  r.roots.front()->setParent(parent, true);
  runCreationHooks(r.objects);
  return r.roots.front();
}

GameObject* World::instantiate(const TemplateRef& tpl, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
  if (!tpl) {
    log::error("instantiate: empty template");
    return nullptr;
  }
  auto r = SceneBuilder::build(*tpl.file(), {tpl.root()}, parent, false);
  if (r.roots.empty()) return nullptr;
  // The world setters make this a world pose even under a parent, and awake already reads it
  // because the hooks run afterwards.
  r.roots.front()->transform().setPosition(position);
  r.roots.front()->transform().setRotation(rotation);
  runCreationHooks(r.objects);
  return r.roots.front();
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent,
                               bool keepWorldPlacement) {
  if (!original.desc()) {
    log::error("instantiate: \"" + original.name() + "\" was not authored and cannot be copied");
    return nullptr;
  }
  auto r = SceneBuilder::copy(original);
  if (r.roots.empty()) return nullptr;
  GameObject* copy = r.roots.front();
  copy->setName(original.name() + "(Clone)");
  if (parent) copy->setParent(parent, keepWorldPlacement);
  runCreationHooks(r.objects);
  return copy;
}

void World::destroy(GameObject* object) {
  if (!object || object->m_destroyed) return;
  destroyNow(object);
}

// Goes over the subtree in three rounds: mark everything, disable, then end each object. With A
// holding B and B holding C, onDisable is called on C, B, A, and only then onDestroy on C, B, A.
void World::destroyNow(GameObject* object) {
  std::vector<GameObject*> subtree = object->descendants(true, true);
  // Marked before any hook runs: lookups skip the subtree at once, and a hook can neither
  // destroy it a second time nor add components or children to it.
  for (auto* o : subtree) o->m_destroyed = true;
  m_lookups.structureChanged();
  // Children first see their disable hooks with the parent still in place. Hooks may add
  // components elsewhere or destroy other objects, so each object's list is copied first.
  auto snapshot = [](GameObject* o) {
    std::vector<Component*> out;
    out.reserve(o->m_components.size());
    for (auto& c : o->m_components) out.push_back(c.get());
    return out;
  };
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    for (auto* c : snapshot(*it)) {
      if (c->m_destroyed || !c->m_enableHookDone) continue;
      // Cleared before the call, so a hook that disables the component again does not cause a
      // second onDisable.
      c->m_enableHookDone = false;
      c->onDisable();
    }
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto* c : snapshot(o)) {
      if (c->m_destroyed) continue;
      c->m_destroyed = true;
      m_lookups.structureChanged();
      // Sequences end before onDestroy, while the component is still whole for the destructors of
      // their locals. One that is running right now, having destroyed its own host, ends when it
      // next suspends.
      if (c->m_runningSequences > 0) m_sequences.stop(*c, nullptr);
      if (c->m_awoken) c->onDestroy();
      c->markDead();
    }
    o->m_activeInHierarchy = false;
    m_lookups.structureChanged();
    o->markDead();
  }
  if (object->m_parent) std::erase(object->m_parent->m_children, object);
  object->m_parent = nullptr;
  // The object has just lost its parent, so the world values kept in its subtree are stale.
  object->transform().parentChanged();
  m_objectsDirty = true;
  m_componentsDirty = true;
}

// Takes one component through the same order as destroyNow: disable, mark, end its sequences,
// onDestroy. The memory stays until freeDestroyed.
void World::destroy(Component* c) {
  if (!c || c->m_destroyed || !c->m_object) return;
  if (c->m_enableHookDone) {
    c->m_enableHookDone = false;
    c->onDisable();
  }
  c->m_destroyed = true;
  m_lookups.structureChanged();
  if (c->m_runningSequences > 0) m_sequences.stop(*c, nullptr);
  if (c->m_awoken) c->onDestroy();
  c->markDead();
  m_componentsDirty = true;
  m_objectsDirty = true;
}

void World::keepAcrossLoads(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because doSwitch tests roots alone; the whole tree is kept with it.
  object->root()->m_persistent = true;
}

void World::freeDestroyed() {
  if (!m_objectsDirty && !m_componentsDirty) return;
  // Pointers leave the order lists, the list of new components and the timed calls before the
  // components behind them are freed.
  dropDestroyedFromOrder();
  std::erase_if(m_newComponents, [](Component* c) { return c->isDestroyed(); });
  m_componentsDirty = false;
  m_timedCalls.dropDead();
  for (auto& o : m_objects)
    if (!o->m_destroyed) std::erase_if(o->m_components, [](auto& c) { return c->isDestroyed(); });
  std::erase_if(m_objects, [](auto& o) { return o->m_destroyed; });
  m_objectsDirty = false;
  m_lookups.structureChanged();
  m_lookups.membershipChanged();
}

std::vector<GameObject*> World::objects(bool includeInactive) const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->m_destroyed && (includeInactive || o->m_activeInHierarchy)) out.push_back(o.get());
  return out;
}

size_t World::objectCount() const {
  size_t n = 0;
  for (auto& o : m_objects) n += o->m_destroyed ? 0 : 1;
  return n;
}

int World::layerIndex(std::string_view name) const {
  Content* content = m_scenes.content();
  // Without content only the layer Default exists, at index 0; other names give -1.
  return content ? content->layerIndex(name) : (name == "Default" ? 0 : -1);
}

std::string World::layerName(int index) const {
  Content* content = m_scenes.content();
  return content ? content->layerName(index) : (index == 0 ? "Default" : "");
}

// ---------------------------------------------------------------- application

void World::applicationPause(bool paused) {
  // Outside a frame, components added since the last one hear it too; inside, a pass may be
  // walking the order, which must not shift under it.
  if (!m_inFrame) mergeNewComponents();
  for (auto* c : std::vector<Component*>(m_order))
    if (!c->m_destroyed && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  // A paused app may be killed without another word; keep what the player earned.
  if (paused) preferences().saveIfDirty();
}

void World::applicationFocus(bool focused) {
  if (!m_inFrame) mergeNewComponents();
  for (auto* c : std::vector<Component*>(m_order))
    if (!c->m_destroyed && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

void World::applicationQuit() {
  if (!m_inFrame) mergeNewComponents();
  for (auto* c : std::vector<Component*>(m_order))
    if (!c->m_destroyed && c->isActiveAndEnabled()) c->onApplicationQuit();
  preferences().saveIfDirty();
}

// ---------------------------------------------------------------- scenes

void World::switchSceneIfDue() {
  auto due = m_scenes.takeDueSwitch();
  if (!due) return;
  doSwitch(due->scene);
  m_scenes.switchDone(*due);
}

void World::doSwitch(const SceneInfo& scene) {
  Content* content = m_scenes.content();
  auto desc = content ? content->scene(scene.name) : nullptr;
  // Checked before anything is torn down, so a missing scene file leaves the current scene in
  // place.
  if (!desc) {
    log::error("scene \"" + scene.name + "\" has no scene file");
    return;
  }
  if (m_trace)
    log::trace("scene load " + scene.name + " (index " + std::to_string(scene.buildIndex) + ")");
  for (auto& [_, s] : m_systems) s->sceneUnloading();
  // Roots are collected first, since destroy runs hooks that may create objects and grow
  // m_objects. Children go with their root, and persistent roots are left out.
  std::vector<GameObject*> roots;
  for (auto& o : m_objects)
    if (!o->m_destroyed && !o->m_parent && !o->m_persistent) roots.push_back(o.get());
  for (auto* r : roots) destroy(r);
  m_scenes.switchStarting(scene);
  m_clock.markLevelLoaded();
  std::vector<const ObjectDesc*> descRoots;
  for (auto& r : desc->roots) descRoots.push_back(&r);
  auto built = SceneBuilder::build(*desc, descRoots, nullptr, false);
  // Runs before sceneLoaded, so the systems meet objects whose awake has been called.
  runCreationHooks(built.objects);
  for (auto& [_, s] : m_systems) s->sceneLoaded();
  m_scenes.notifyLoaded(scene);
}

void World::setTrace(bool on) {
  m_trace = on;
  m_messages.setTrace(on);
}

// ---------------------------------------------------------------- tests

void World::resetForTest() {
  // Sequences go first, as their frames may refer to components destroyed below. The hosts' counts
  // stay raised, which only makes destroyNow ask for a stop that finds an empty list.
  m_sequences.destroyAll();
  for (auto& o : m_objects)
    if (!o->m_destroyed && !o->m_parent) destroyNow(o.get());
  // The order lists hold raw pointers, so they are emptied before m_objects frees the components.
  m_order.clear();
  m_startOrder.clear();
  m_updateOrder.clear();
  m_lateOrder.clear();
  m_fixedOrder.clear();
  m_drawOrder.clear();
  m_newComponents.clear();
  m_objects.clear();
  m_lookups.structureChanged();
  m_lookups.membershipChanged();
  m_lookups.forgetCached();
  m_timedCalls.clear();
  m_messages.clearBridgeMessages();
  m_scenes.reset();
  m_clock.reset();
  m_frameStep = 1.0 / 60.0;
  m_quitRequested = false;
  setTrace(false);
  m_objectsDirty = m_componentsDirty = false;
  reseedShared(0);
  resetPreferencesForTest("");
  installBuiltInSystems();
  for (auto& [_, s] : m_systems) s->reset();
  // Comes last, so a static reset that reads the world finds it already back in its initial state.
  for (auto& r : staticResets()) r.run();
}

} // namespace engine
