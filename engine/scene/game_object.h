#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

struct ObjectDesc;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and the
// components attached to it. The world owns every object; create them through
// World::createObject or instantiate, and end them with destroy(). Main thread only.
class GameObject : public Object {
public:
  GameObject(std::string name, uint64_t sequence);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_name; }
  // A rename moves the world's structure version: readers index objects by name.
  void setName(std::string name);
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void setLayer(int layer);

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  // The subtree follows; enable and disable hooks run before this returns. Deactivating ends
  // the sequences of the subtree's components.
  void setActive(bool active);

  bool isDestroyed() const { return m_destroyed; }
  bool isPersistent() const;

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  GameObject* parent() const { return m_parent; }
  // With keepWorldPlacement the object stays where it is in the world; without, its local
  // placement is kept under the new parent. A null parent makes it a root.
  void setParent(GameObject* parent, bool keepWorldPlacement = true);
  GameObject* root();
  int childCount() const { return static_cast<int>(m_children.size()); }
  GameObject* child(int index) const;
  const std::vector<GameObject*>& children() const { return m_children; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }
  // Follows direct-child names ("rightbottom/WpBtn/AK47"), inactive children included.
  GameObject* findChild(std::string_view path) const;
  // Pre-order; active objects only unless asked.
  std::vector<GameObject*> descendants(bool includeSelf, bool includeInactive = false) const;
  bool isChildOf(const GameObject& ancestor) const;
  // "Root/Child/Leaf".
  std::string path() const;

  // Components in attachment order; destroyed ones are skipped by every lookup.
  template <class T> T* get() const;
  template <class T> std::vector<T*> getAll() const;
  // Self first, then descendants in pre-order.
  template <class T> T* getInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  // Self first, then each parent up to the root.
  template <class T> T* getInParent() const;
  // Runs the creation and enable hooks before returning when the object is active.
  template <class T> T* add();
  // By registered type name; null (and a logged error) when the name is unknown.
  Component* addByName(std::string_view typeName);
  Component* getByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // The authored description this object was built from, if any (used to copy it).
  const ObjectDesc* desc() const { return m_desc; }

private:
  friend class World;
  friend class SceneBuilder;

  Component* attach(std::unique_ptr<Component> component, const ClassInfo& info);
  void refreshActive(bool parentActive, bool allowHooks);
  void collect(std::vector<GameObject*>& out, bool includeSelf, bool includeInactive) const;

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_destroyed = false;
  bool m_persistent = false;
  bool m_building = false; // part of a scene or template still being created
  int m_sceneLoad = 0;     // which scene load made it
  uint64_t m_sequence;
  GameObject* m_parent = nullptr;
  std::vector<GameObject*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  Transform m_transform{*this};
  const ObjectDesc* m_desc = nullptr; // kept alive by the content cache
  std::string m_descPath;             // its path in the naming of the file it was built from
};

template <class T> T* GameObject::get() const {
  for (auto& c : m_components)
    if (!c->isDestroyed())
      if (auto t = componentCast<T>(*c)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::getAll() const {
  std::vector<T*> out;
  for (auto& c : m_components)
    if (!c->isDestroyed())
      if (auto t = componentCast<T>(*c)) out.push_back(t);
  return out;
}

template <class T> T* GameObject::getInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (auto t = get<T>()) return t;
  for (auto* c : m_children)
    if (!c->m_destroyed)
      if (auto t = c->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::getAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  for (auto* o : descendants(true, includeInactive))
    for (auto* t : o->getAll<T>()) out.push_back(t);
  return out;
}

template <class T> T* GameObject::getInParent() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    if (auto t = o->get<T>()) return t;
  return nullptr;
}

template <class T> T* GameObject::add() {
  return static_cast<T*>(attach(std::unique_ptr<Component>(new T()), classInfoOf<T>()));
}

// Authored references to objects and components of the same file are slash paths; null or ""
// leaves the field empty. They settle after every object of the file exists.
void readObjectPath(const Value& v, LoadContext& ctx, std::function<void(GameObject*)> settle);

template <> struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& out, const Value& v, LoadContext& ctx) {
    readObjectPath(v, ctx, [&out](GameObject* o) { out = Ref<GameObject>(o); });
  }
};
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& out, const Value& v, LoadContext& ctx) {
    std::string where = ctx.where;
    readObjectPath(v, ctx, [&out, &ctx, where](GameObject* o) {
      T* c = o->template get<T>();
      if (!c) {
        ctx.where = where;
        ctx.error("object \"" + o->path() + "\" has no component " + classInfoOf<T>().name);
        return;
      }
      out = Ref<T>(c);
    });
  }
};

} // namespace engine
