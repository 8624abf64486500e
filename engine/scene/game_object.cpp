/*
 * Keeps the tree of scene objects and their components consistent as they are renamed, moved,
 * activated and extended. Each object stores its own active flag and a cached result for its whole
 * parent chain; setActive and setParent end in refreshActive, which recomputes that cache
 * downwards and runs the hooks. Edits to names, tags, layers, hierarchy and components are
 * reported to the world's lookups. Authored paths are resolved in a deferred step.
 */
#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(std::string name, uint64_t sequence)
    : m_name(std::move(name)), m_sequence(sequence) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == m_name) return;
  m_name = std::move(name);
  World::get().lookups().structureChanged();
}

void GameObject::setTag(std::string tag) {
  if (tag == m_tag) return;
  m_tag = std::move(tag);
  World::get().lookups().membershipChanged();
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("layer " + std::to_string(layer) + " out of range for \"" + m_name + "\"");
    return;
  }
  // Queries filter by layer and keep answers while the structure stands.
  if (layer != m_layer) World::get().lookups().structureChanged();
  m_layer = layer;
}

bool GameObject::isPersistent() const {
  const GameObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return o->m_persistent;
}

void GameObject::setActive(bool active) {
  if (m_destroyed) return;
  m_activeSelf = active;
  refreshActive(m_parent ? m_parent->m_activeInHierarchy : true, !m_building);
}

void GameObject::refreshActive(bool parentActive, bool allowHooks) {
  bool now = parentActive && m_activeSelf && !m_destroyed;
  if (now != m_activeInHierarchy) {
    // Set before any hook runs, so a component added from a hook, which the snapshot lacks, finds
    // the object active and attach can wake it.
    m_activeInHierarchy = now;
    World::get().lookups().structureChanged();
    if (allowHooks) {
      std::vector<Component*> snapshot;
      snapshot.reserve(m_components.size());
      for (auto& c : m_components) snapshot.push_back(c.get());
      auto alive = liveness();
      for (auto* c : snapshot) {
        // On deactivation this breaks at once, leaving the work to the block below; on activation
        // it stops when a hook has ended or deactivated the object.
        if (!alive->alive || !m_activeInHierarchy) break;
        if (c->m_destroyed) continue;
        if (now) {
          if (!c->m_awoken) {
            c->m_awoken = true;
            c->awake();
          }
          if (c->m_enabled && !c->m_enableHookDone && !c->m_destroyed && m_activeInHierarchy) {
            // Set before the call so that an onEnable which deactivates its own object still gets
            // the matching onDisable.
            c->m_enableHookDone = true;
            c->onEnable();
          }
        }
      }
      if (!now) {
        for (auto* c : snapshot) {
          if (c->m_destroyed || !c->m_enableHookDone) continue;
          c->m_enableHookDone = false;
          c->onDisable();
        }
        for (auto* c : snapshot)
          if (c->m_runningSequences > 0) World::get().sequences().stop(*c, nullptr);
      }
    }
  }
  // Hooks may reparent children, so a copy is walked and those that have left are skipped.
  std::vector<GameObject*> kids = m_children;
  for (auto* k : kids)
    if (!k->m_destroyed && k->m_parent == this) k->refreshActive(m_activeInHierarchy, allowHooks);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return o;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (auto* p = m_parent; p; p = p->m_parent)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
  if (parent == m_parent) return;
  // A destroyed object leaves with its subtree; a live one under it would be freed with it.
  if (m_destroyed) return;
  if (parent && parent->m_destroyed) {
    log::error("cannot parent \"" + m_name + "\" under destroyed \"" + parent->m_name + "\"");
    return;
  }
  if (parent == this || (parent && parent->isChildOf(*this))) {
    log::error("cannot parent \"" + m_name + "\" under its own subtree");
    return;
  }
  glm::vec3 pos = m_transform.position();
  glm::quat rot = m_transform.rotation();
  glm::vec3 scale = m_transform.lossyScale();
  if (m_parent) std::erase(m_parent->m_children, this);
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  m_transform.parentChanged();
  World::get().lookups().structureChanged();
  if (keepWorldPlacement) {
    m_transform.setPosition(pos);
    m_transform.setRotation(rot);
    glm::vec3 ps = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    // Local scale is world scale over the parent's: 2 under a parent of 4 becomes 0.5. A zero
    // parent axis keeps the world value, avoiding a division by zero.
    for (int i = 0; i < 3; ++i) scale[i] = ps[i] != 0 ? scale[i] / ps[i] : scale[i];
    m_transform.setLocalScale(scale);
  }
  refreshActive(parent ? parent->m_activeInHierarchy : true, !m_building);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

int GameObject::siblingIndex() const {
  if (!m_parent) return 0;
  auto& s = m_parent->m_children;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == this) return static_cast<int>(i);
  return 0;
}

// The index counts among the siblings with this object already taken out: in A, B, C, moving A to
// 1 gives B, A, C. A negative index goes first and one too large goes last, which setAsLastSibling
// relies on; a root is left alone.
void GameObject::setSiblingIndex(int index) {
  if (!m_parent) return;
  auto& s = m_parent->m_children;
  std::erase(s, this);
  size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
  World::get().lookups().structureChanged();
}

// Takes the first live child for each name and does not go back to try a later sibling of the same
// name. Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this object.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto* c : at->m_children)
      if (!c->m_destroyed && c->m_name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

// An inactive object cuts off its whole subtree unless includeInactive is set. includeSelf matters
// for the starting object only; the recursion passes true.
void GameObject::collect(std::vector<GameObject*>& out, bool includeSelf,
                         bool includeInactive) const {
  if (m_destroyed || (!includeInactive && !m_activeInHierarchy)) return;
  if (includeSelf) out.push_back(const_cast<GameObject*>(this));
  for (auto* c : m_children) c->collect(out, true, includeInactive);
}

std::vector<GameObject*> GameObject::descendants(bool includeSelf, bool includeInactive) const {
  std::vector<GameObject*> out;
  collect(out, includeSelf, includeInactive);
  return out;
}

std::string GameObject::path() const {
  return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

Component* GameObject::attach(std::unique_ptr<Component> component, const ClassInfo& info) {
  if (m_destroyed) {
    log::error("cannot add " + info.name + " to destroyed object \"" + m_name + "\"");
    return nullptr;
  }
  Component* c = component.get();
  // Linked before awake so that hooks can reach the object and its class. The address of info is
  // kept, so it must outlive the component.
  c->m_object = this;
  c->m_info = &info;
  World& w = World::get();
  c->m_sequence = w.nextSequence();
  m_components.push_back(std::move(component));
  w.lookups().structureChanged();
  w.registerComponent(*c);
  if (!m_building && m_activeInHierarchy) {
    c->m_awoken = true;
    c->awake();
    if (c->m_enabled && !c->m_destroyed && m_activeInHierarchy && !c->m_enableHookDone) {
      c->m_enableHookDone = true;
      c->onEnable();
    }
  }
  return c;
}

Component* GameObject::addByName(std::string_view typeName) {
  auto info = componentType(typeName);
  // create is empty for abstract classes and those without a default constructor, so a registered
  // name can fail here too.
  if (!info || !info->create) {
    log::error("unknown component type \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  return attach(info->create(), *info);
}

Component* GameObject::getByName(std::string_view typeName) const {
  auto info = componentType(typeName);
  if (!info) return nullptr;
  for (auto& c : m_components)
    if (!c->isDestroyed() && c->classInfo().isA(*info)) return c.get();
  return nullptr;
}

// Checks the value now but looks the object up later; settle runs in the deferred step, and only
// for an object that was found. ctx and the field settle writes to must stay in place until then.
void readObjectPath(const Value& v, LoadContext& ctx, std::function<void(GameObject*)> settle) {
  if (v.isNull()) return;
  auto path = v.asString();
  if (!path) {
    ctx.error("expected an object path, found " + std::string(v.kindName()));
    return;
  }
  if (path->empty()) return;
  GameObject* self = ctx.self;
  std::string where = ctx.where;
  std::optional<std::string> inFile =
      *path == "." ? std::optional<std::string>(".") : ctx.inFile(*path);
  ctx.defer([&ctx, self, where, p = *path, inFile, settle = std::move(settle)] {
    GameObject* o = nullptr;
    if (p == ".")
      o = self;
    else if (inFile && ctx.findObject)
      o = ctx.findObject(*inFile);
    if (!o) {
      // By now ctx.where may name another field, so the place saved at read time is put back for
      // the message.
      ctx.where = where;
      ctx.error("unresolved reference \"" + p + "\"");
      return;
    }
    settle(o);
  });
}

} // namespace engine
