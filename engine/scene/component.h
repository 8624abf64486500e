#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/scene/class_info.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

// Behaviour attached to a scene object. The world owns every attached component through its
// object and calls the hooks below in the frame order documented in engine/scene/world.h.
// A component made with `new`/`make_unique` and never attached (a "detached" component)
// belongs to no object and none of its hooks ever run.
//
// Hooks run on the main thread only. A component class overrides just the hooks it needs and
// declares its named methods and authored fields in `static void describe(ClassBuilder<T>&)`;
// a class derived from another component says so with `using Base = Parent;` so that the
// parent's declarations are inherited.
class Component : public Object {
public:
  Component() = default;
  Component(const Component&) = default;
  ~Component() override;

  GameObject* gameObject() const { return m_object; }
  // The object's transform; only valid for attached components.
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return m_enabled; }
  // Disabling stops the frame, after-all and physics hooks; timed calls and sequences go on.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return m_destroyed; }
  bool hasStarted() const { return m_started; }

  const ClassInfo& classInfo() const;
  int executionOrder() const { return classInfo().executionOrder(); }

  // Creation: runs once, when the object is first active (all objects of a loaded scene or
  // template exist by then, and their references are set).
  virtual void awake() {}
  virtual void onEnable() {}
  // First update: before the component's first frame, after-all or physics hook.
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onDrawPass() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

private:
  friend class GameObject;
  friend class World;
  friend class SequenceRunner;
  friend class SceneBuilder;
  template <class T> friend T* componentCast(Component& c);

  GameObject* m_object = nullptr;
  const ClassInfo* m_info = nullptr;
  uint64_t m_sequence = 0; // creation order, breaks ties of the execution order
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enableHookDone = false; // onEnable ran without a matching onDisable
  bool m_started = false;
  bool m_destroyed = false;
  int m_runningSequences = 0;
};

// The component as a T, or null: what dynamic_cast<T*> answers, remembered per exact class so
// that only the first lookup of a T in a class of component pays for the cast.
template <class T> T* componentCast(Component& c) {
  // A detached component has no class of its own to remember the answer in.
  if (!c.m_info) return dynamic_cast<T*>(&c);
  const ClassInfo& info = *c.m_info;
  const auto key = static_cast<size_t>(castKeyOf<std::remove_cv_t<T>>());
  if (key >= info.castOffsets.size()) info.castOffsets.resize(key + 1, kCastUnknown);
  std::ptrdiff_t& offset = info.castOffsets[key];
  if (offset == kCastUnknown) {
    T* t = dynamic_cast<T*>(&c);
    offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(&c) : kCastNone;
    return t;
  }
  if (offset == kCastNone) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
}

} // namespace engine
