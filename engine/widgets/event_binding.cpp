/*
 * Turns authored event data into method calls looked up by name. Reading checks a binding and
 * resolves its target path through a callback; invoking walks the target's components and calls
 * the method wherever the class and the argument kind fit.
 */
#include "engine/widgets/event_binding.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

void EventBinding::invoke() const {
  GameObject* o = target.get();
  if (!o || o->isDestroyed()) return;
  // With a component filter or an argument that is not a bool, "SetActive" is looked up on the
  // components like any other name.
  if (method == "SetActive" && component.empty() && std::holds_alternative<bool>(arg)) {
    o->setActive(std::get<bool>(arg));
    return;
  }
  bool called = false;
  // Copy: a call may add or remove components.
  std::vector<Component*> comps;
  for (auto& c : o->components()) comps.push_back(c.get());
  Ref<GameObject> keep(o);
  for (Component* c : comps) {
    // An earlier call in this loop may have destroyed the object or the component.
    if (!keep || c->isDestroyed()) continue;
    const ClassInfo& info = c->classInfo();
    if (!component.empty()) {
      const ClassInfo* wanted = componentType(component);
      // A type name that is not registered matches nothing, so the binding ends in the warning
      // below.
      if (!wanted || !info.isA(*wanted)) continue;
    }
    const MethodInfo* m = info.method(method);
    if (!m) continue;
    // A method without a parameter runs whatever the argument is; any other needs an argument of
    // its own kind.
    if (m->kind != ArgKind::None && m->kind != argKindOf(arg)) continue;
    m->call(*c, arg);
    called = true;
  }
  // The object can still be asked for its path: when nothing was called, no handler had a chance
  // to destroy it.
  if (!called) log::warning("widget event: no method \"" + method + "\" on \"" + o->path() + "\"");
}

void invokeAll(const std::vector<EventBinding>& bindings) {
  // Copy: a handler may rebuild the widget that owns the list.
  std::vector<EventBinding> copy = bindings;
  for (auto& b : copy) b.invoke();
}

void FieldCodec<EventBinding>::read(EventBinding& out, const Value& v, LoadContext& ctx) {
  if (!v.isObject()) {
    ctx.error("an event binding is an object with \"target\" and \"method\"");
    return;
  }
  auto method = v["method"].asString();
  if (!method || method->empty()) {
    ctx.error("an event binding needs a \"method\"");
    return;
  }
  out.method = *method;
  out.component = v["component"].stringOr("");
  if (const Value* a = v.find("arg")) {
    // Integers are tested before numbers in general, so 3 is stored as an int and 2.5 as a float.
    if (auto b = a->asBool(); a->isBool() && b)
      out.arg = *b;
    else if (a->isString())
      out.arg = *a->asString();
    else if (a->isNumber() && a->isInteger())
      out.arg = static_cast<int>(*a->asInt());
    else if (a->isNumber())
      out.arg = static_cast<float>(*a->asNumber());
    else
      ctx.error("an event binding's \"arg\" is a bool, number or string");
  }
  if (!v.has("target")) {
    ctx.error("an event binding needs a \"target\"");
    return;
  }
  // The callback holds the binding by reference, so the binding must stay in place until it has
  // run.
  readObjectPath(v["target"], ctx, [&out](GameObject* o) { out.target = Ref<GameObject>(o); });
}

} // namespace engine
