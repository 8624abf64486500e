#include "engine/content/scene_builder.h"

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Whether `path` is `base` or lies under it; `rest` gets what follows ("" or "/Child/...").
bool underPath(const std::string& path, const std::string& base, std::string& rest) {
  if (path == base) {
    rest.clear();
    return true;
  }
  if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
      path[base.size()] == '/') {
    rest = path.substr(base.size());
    return true;
  }
  return false;
}

} // namespace

struct SceneBuilder::Build {
  World& world;
  const FileDesc& file;
  SceneBuilder::Result& result;
  std::map<std::string, GameObject*> byPath;
  std::vector<std::pair<GameObject*, const ObjectDesc*>> made;

  GameObject* make(const ObjectDesc& desc, GameObject* parent, const std::string& path) {
    auto owned = std::make_unique<GameObject>(desc.name, world.nextSequence());
    // Tagged before it joins the list, so the world's tag lookups see it with its tag.
    owned->m_tag = desc.tag;
    GameObject* o = world.adoptObject(std::move(owned));
    o->m_building = true;
    o->m_desc = &desc;
    o->m_descPath = path;
    o->m_layer = desc.layer;
    o->m_activeSelf = desc.active;
    o->m_persistent = desc.persistent;
    o->transform().setLocalPosition(desc.position);
    o->transform().setLocalRotation(desc.rotation);
    o->transform().setLocalScale(desc.scale);
    if (parent)
      o->setParent(parent, false);
    else
      o->refreshActive(true, false);
    byPath.emplace(path, o);
    made.emplace_back(o, &desc);
    result.objects.push_back(o);
    for (auto& c : desc.children) make(c, o, path + "/" + c.name);
    return o;
  }

  // Creates the components, reads their fields and settles the references; `outside` finds
  // what a path names when it is not among the objects built here.
  void fill(std::function<GameObject*(const std::string&)> outside) {
    LoadContext ctx(file.file);
    ctx.findObject = [this, &outside](const std::string& path) -> GameObject* {
      auto it = byPath.find(path);
      if (it != byPath.end()) return it->second;
      return outside ? outside(path) : nullptr;
    };
    for (auto& [o, desc] : made) {
      // The object's path names every field it reads in an error; it is built once per object.
      const std::string objectPath = desc->components.empty() ? std::string() : o->path();
      for (auto& cs : desc->components) {
        if (!cs.info || !cs.info->create) {
          ctx.where = objectPath;
          ctx.error("component type \"" + cs.type + "\" cannot be created");
          continue;
        }
        Component* c = o->attach(cs.info->create(), *cs.info);
        if (!c) continue;
        c->m_enabled = cs.enabled;
        ctx.self = o;
        ctx.scopePath = cs.scopePath;
        ctx.scopeName = cs.scopeName;
        if (auto fields = cs.fields.asObject())
          for (auto& [k, v] : *fields) {
            ctx.where.assign(objectPath).append(":").append(cs.type).append(".").append(k);
            if (auto f = cs.info->field(k))
              f->read(*c, v, ctx);
            else
              ctx.error("unknown field");
          }
      }
    }
    ctx.runDeferred();
    for (auto& e : ctx.errors()) log::error("content: " + e);
    result.errors = ctx.errors();
    for (auto* o : result.objects) o->m_building = false;
  }
};

SceneBuilder::Result SceneBuilder::build(const FileDesc& file,
                                         const std::vector<const ObjectDesc*>& roots,
                                         GameObject* parent, bool runHooks) {
  World& world = World::get();
  Result result;
  Build b{world, file, result, {}, {}};
  for (auto* r : roots) result.roots.push_back(b.make(*r, parent, r->name));
  b.fill(nullptr);
  if (runHooks) world.runCreationHooks(result.objects);
  return result;
}

SceneBuilder::Result SceneBuilder::copy(const GameObject& original) {
  World& world = World::get();
  Result result;
  if (!original.desc()) return result;
  FileDesc file;
  file.file = "copy of " + original.path();
  // The copy keeps the naming of the file the original came from, so that the references its
  // components authored inside the copied subtree land on the copy.
  std::string base = original.m_descPath.empty() ? original.name() : original.m_descPath;
  Build b{world, file, result, {}, {}};
  result.roots.push_back(b.make(*original.desc(), nullptr, base));
  // References beyond the subtree keep pointing at the original's surroundings.
  const GameObject* anchor = &original;
  b.fill([anchor](const std::string& path) -> GameObject* {
    std::string rest;
    for (const GameObject* o = anchor; o; o = o->parent()) {
      if (o->isDestroyed() || o->m_descPath.empty()) break;
      if (underPath(path, o->m_descPath, rest))
        return rest.empty() ? const_cast<GameObject*>(o) : o->findChild(rest);
    }
    return nullptr;
  });
  return result;
}

} // namespace engine
