#include "engine/content/scene_builder.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
struct SceneBuilder::Build {
  World& world;
  const FileSpec& file;
  SceneBuilder::Result& result;
  std::map<std::string, GameObject*> byPath;
  std::vector<std::pair<GameObject*, const ObjectSpec*>> made;

  GameObject* make(const ObjectSpec& spec, GameObject* parent, const std::string& path) {
    auto owned = std::make_unique<GameObject>(spec.name, world.nextSequence());
    GameObject* o = world.adoptObject(std::move(owned));
    o->m_building = true;
    o->m_spec = &spec;
    o->m_tag = spec.tag;
    o->m_layer = spec.layer;
    o->m_activeSelf = spec.active;
    o->m_persistent = spec.persistent;
    o->transform().setLocalPosition(spec.position);
    o->transform().setLocalRotation(spec.rotation);
    o->transform().setLocalScale(spec.scale);
    if (parent)
      o->setParent(parent, false);
    else
      o->refreshActive(true, false);
    byPath.emplace(path, o);
    made.emplace_back(o, &spec);
    result.objects.push_back(o);
    for (auto& c : spec.children) make(c, o, path + "/" + c.name);
    return o;
  }
};

SceneBuilder::Result SceneBuilder::build(const FileSpec& file,
                                         const std::vector<const ObjectSpec*>& roots,
                                         GameObject* parent, bool runHooks) {
  World& world = World::get();
  Result result;
  Build b{world, file, result, {}, {}};
  for (auto* r : roots) result.roots.push_back(b.make(*r, parent, r->name));

  LoadContext ctx(file.file);
  ctx.findObject = [&b](const std::string& path) -> GameObject* {
    auto it = b.byPath.find(path);
    return it == b.byPath.end() ? nullptr : it->second;
  };
  for (auto& [o, spec] : b.made) {
    for (auto& cs : spec->components) {
      if (!cs.info || !cs.info->create) {
        ctx.where = o->path();
        ctx.error("component type \"" + cs.type + "\" cannot be created");
        continue;
      }
      Component* c = o->attach(cs.info->create(), *cs.info);
      if (!c) continue;
      c->m_enabled = cs.enabled;
      ctx.self = o;
      if (auto fields = cs.fields.asObject())
        for (auto& [k, v] : *fields) {
          ctx.where = o->path() + ":" + cs.type + "." + k;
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
  if (runHooks) world.runCreationHooks(result.objects);
  return result;
}

} // namespace engine
