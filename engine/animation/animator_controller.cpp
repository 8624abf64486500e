/*
 * Builds immutable state-machine definitions from parsed values and shares those loaded by path
 * through one process-wide cache. The builder works in dependency order: parameters, then each
 * layer's states, default state and transitions, because later parts name earlier ones and store
 * them as indices. The first error abandons the whole controller, so callers get a complete one or
 * null. A field holding a path goes through the cached load; an inline object is built directly
 * and never enters the cache.
 */
#include "engine/animation/animator_controller.h"

#include <map>

#include "engine/animation/animator.h"
#include "engine/animation/descriptor_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

std::map<std::string, AnimatorControllerRef>& controllerCache() {
  static std::map<std::string, AnimatorControllerRef> cache;
  return cache;
}

std::optional<AnimatorParamType> paramType(const std::string& s) {
  if (s == "float") return AnimatorParamType::Float;
  if (s == "int") return AnimatorParamType::Int;
  if (s == "bool") return AnimatorParamType::Bool;
  if (s == "trigger") return AnimatorParamType::Trigger;
  return std::nullopt;
}

std::optional<ConditionMode> conditionMode(const std::string& s) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifNot") return ConditionMode::IfNot;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  if (s == "equals") return ConditionMode::Equals;
  if (s == "notEqual") return ConditionMode::NotEqual;
  return std::nullopt;
}

} // namespace

// Lets go of the cache's references only: a controller someone still holds lives on, and the next
// load of its path builds a separate object.
void AnimatorController::resetStatics() {
  controllerCache().clear();
}

// Takes the first match in authored order. The builder refuses unnamed states, so an empty name,
// which is how missing text reads, comes out as -1.
int AnimatorLayerDef::stateIndex(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n || states[i].fullName == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

// On failure returns null and, unless error is null, puts the reason there. The path stays empty
// here; load fills it in.
std::shared_ptr<AnimatorController> AnimatorController::fromValue(const Value& v,
                                                                  std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<AnimatorController> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!v.isObject()) return fail("a controller must be an object");
  auto c = std::make_shared<AnimatorController>();
  if (auto* params = v.find("parameters")) {
    if (!params->isArray()) return fail("\"parameters\" must be an array");
    for (size_t i = 0; i < params->size(); ++i) {
      const Value& p = params->at(i);
      AnimatorParameter ap;
      ap.name = p["name"].stringOr("");
      auto type = paramType(p["type"].stringOr(""));
      if (ap.name.empty() || !type)
        return fail("parameter " + std::to_string(i) + " needs a name and a type");
      ap.type = *type;
      ap.id = Animator::paramId(ap.name);
      const Value& d = p["default"];
      // Every kind is stored as a float: true becomes 1, an int default of -1 becomes -1.0, and a
      // missing default becomes 0.
      ap.defaultValue =
          d.isBool() ? (*d.asBool() ? 1.0f : 0.0f) : static_cast<float>(d.numberOr(0));
      // Compares ids rather than names, since parameters are looked up by id and a second entry
      // with the same id could not be reached.
      if (c->parameterIndex(ap.id) >= 0) return fail("parameter \"" + ap.name + "\" twice");
      c->parameters.push_back(std::move(ap));
    }
  }
  const Value* layers = v.find("layers");
  if (!layers || !layers->isArray() || layers->size() == 0)
    return fail("a controller needs at least one layer");
  for (size_t li = 0; li < layers->size(); ++li) {
    const Value& l = layers->at(li);
    AnimatorLayerDef layer;
    layer.name = l["name"].stringOr(li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
    layer.weight = static_cast<float>(l["weight"].numberOr(li == 0 ? 1 : 0));
    const Value* states = l.find("states");
    if (!states || !states->isArray() || states->size() == 0)
      return fail("layer \"" + layer.name + "\" needs at least one state");
    for (size_t si = 0; si < states->size(); ++si) {
      const Value& s = states->at(si);
      AnimatorStateDef st;
      st.name = s["name"].stringOr("");
      if (st.name.empty()) return fail("layer \"" + layer.name + "\": a state needs a name");
      // The lookup covers full names too: after "idle" in "Base Layer", a state named "Base
      // Layer.idle" is refused because that text already finds the first one.
      if (layer.stateIndex(st.name) >= 0)
        return fail("layer \"" + layer.name + "\": state \"" + st.name + "\" twice");
      st.fullName = layer.name + "." + st.name;
      st.length = s["length"].numberOr(1);
      // Written as a negation so that a NaN length is refused along with zero and negative ones.
      if (!(st.length > 0)) return fail("state \"" + st.fullName + "\" needs a positive length");
      st.loop = s["loop"].boolOr(false);
      st.speed = static_cast<float>(s["speed"].numberOr(1));
      std::string why;
      if (!readAnimationEvents(s.find("events"), st.events, &why))
        return fail("state \"" + st.fullName + "\": " + why);
      layer.states.push_back(std::move(st));
    }
    // Read after the states, which it has to find. Without the key the index stays 0; a value that
    // is not a string counts as an unknown name and is refused.
    if (auto* d = l.find("defaultState")) {
      layer.defaultState = layer.stateIndex(d->stringOr(""));
      if (layer.defaultState < 0)
        return fail("layer \"" + layer.name + "\": unknown default state");
    }
    if (auto* ts = l.find("transitions")) {
      if (!ts->isArray()) return fail("layer \"" + layer.name + "\": transitions must be an array");
      for (size_t ti = 0; ti < ts->size(); ++ti) {
        const Value& t = ts->at(ti);
        std::string where = "layer \"" + layer.name + "\" transition " + std::to_string(ti);
        AnimatorTransition tr;
        std::string from = t["from"].stringOr("");
        tr.from = from == "any" ? -1 : layer.stateIndex(from);
        tr.to = layer.stateIndex(t["to"].stringOr(""));
        // In from, -1 means both any state and not found, so the authored text decides which it
        // is; in to, it is an error.
        if ((from != "any" && tr.from < 0) || tr.to < 0)
          return fail(where + ": unknown \"from\" or \"to\" state");
        if (auto* e = t.find("exitTime")) tr.exitTime = static_cast<float>(e->numberOr(0));
        tr.duration = static_cast<float>(t["duration"].numberOr(0));
        tr.offset = static_cast<float>(t["offset"].numberOr(0));
        tr.canTransitionToSelf = t["canTransitionToSelf"].boolOr(false);
        if (auto* conds = t.find("conditions")) {
          if (!conds->isArray()) return fail(where + ": conditions must be an array");
          for (size_t ci = 0; ci < conds->size(); ++ci) {
            const Value& cv = conds->at(ci);
            AnimatorCondition cond;
            // This is an index into the parameters, so their order must not change once conditions
            // refer to it.
            cond.parameter = c->parameterIndex(Animator::paramId(cv["parameter"].stringOr("")));
            auto mode = conditionMode(cv["mode"].stringOr(""));
            if (cond.parameter < 0 || !mode)
              return fail(where + ": condition " + std::to_string(ci) +
                          " needs a known parameter and mode");
            cond.mode = *mode;
            cond.threshold = static_cast<float>(cv["threshold"].numberOr(0));
            tr.conditions.push_back(cond);
          }
        }
        layer.transitions.push_back(std::move(tr));
      }
    }
    c->layers.push_back(std::move(layer));
  }
  return c;
}

AnimatorControllerRef AnimatorController::load(const std::string& path) {
  Content* content = World::get().content();
  // The content root is part of the key, so the same path under two content folders gives two
  // separate entries.
  std::string key = (content ? content->root() : std::string()) + "|" + path;
  auto& cache = controllerCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto v = readDescriptor(path, kSuffix, "animator controller");
  if (!v) return nullptr;
  std::string error;
  auto c = fromValue(*v, &error);
  // A failure adds nothing to this cache, so the next load of a malformed controller reports it
  // again.
  if (!c) {
    log::error("animator controller \"" + path + "\": " + error);
    return nullptr;
  }
  c->path = path;
  cache[key] = c;
  return c;
}

// Null and "" leave out untouched, and so does a malformed inline object. A path that fails to
// load sets it to null before the error is reported.
void FieldCodec<AnimatorControllerRef>::read(AnimatorControllerRef& out, const Value& v,
                                             LoadContext& ctx) {
  if (v.isNull()) return;
  if (auto path = v.asString()) {
    if (path->empty()) return;
    out = AnimatorController::load(*path);
    if (!out) ctx.error("unknown animator controller \"" + *path + "\"");
    return;
  }
  std::string error;
  auto c = AnimatorController::fromValue(v, &error);
  if (!c)
    ctx.error(error);
  else
    out = c;
}

} // namespace engine
