#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/value.h"
#include "engine/scene/load_context.h"

namespace engine {

class Component;

// The argument of a message or a phone-side call. A receiver declared without an argument
// takes any of them; otherwise the kinds must match exactly.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
ArgKind argKindOf(const MessageArg& arg);

// A method callable by name: by timed calls, sequences by name, messages and the phone bridge.
struct MethodInfo {
  std::string name;
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const MessageArg&)> call;
};

// A sequence body that can be started by name (`engine::start(host, "ShowTime")`).
struct RoutineInfo {
  std::string name;
  std::function<void(Component&)> start;
};

// A field that authored data may set by name.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Value&, LoadContext&)> read;
};

// The frame hooks a component class overrides: each frame pass visits only the components whose
// class has a hook of its own for it. Unknown (a hook the describe step cannot see) counts as
// overridden.
struct FrameHooks {
  bool update = true;
  bool lateUpdate = true;
  bool fixedUpdate = true;
  bool drawPass = true;
};

// Everything the engine knows of one component class. Built once per class from its
// `describe` function; bases are searched after the class itself.
struct ClassInfo {
  std::string name;
  int order = 0;
  bool orderSet = false;
  const ClassInfo* base = nullptr;
  std::vector<MethodInfo> methods;
  std::vector<FieldInfo> fields;
  std::vector<RoutineInfo> routines;
  std::function<std::unique_ptr<Component>()> create;
  FrameHooks hooks;
  // Where each lookup type (by castKeyOf) sits inside an instance of exactly this class, found
  // once by a dynamic_cast: component lookups run hundreds of times a frame and a cast chain
  // per component was most of their cost. The layout of a most-derived class is fixed, so the
  // offset holds for every instance. Main thread only.
  mutable std::vector<std::ptrdiff_t> castOffsets;

  const MethodInfo* method(std::string_view name) const;
  const FieldInfo* field(std::string_view name) const;
  const RoutineInfo* routine(std::string_view name) const;
  int executionOrder() const;
  bool isA(const ClassInfo& other) const;
};

// Reads one authored value into a field of type T. Other engine modules add specialisations
// for their own types (templates, clips, sprites).
template <class T, class Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
  static void read(bool& out, const Value& v, LoadContext& ctx) {
    if (auto b = v.asBool())
      out = *b;
    else
      ctx.error("expected a bool, found " + std::string(v.kindName()));
  }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(T& out, const Value& v, LoadContext& ctx) {
    auto i = v.isNumber() ? v.asInt() : std::nullopt;
    if (i)
      out = static_cast<T>(*i);
    else
      ctx.error("expected an integer, found " + std::string(v.kindName()));
  }
};
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(T& out, const Value& v, LoadContext& ctx) {
    auto i = v.isNumber() ? v.asInt() : std::nullopt;
    if (i)
      out = static_cast<T>(*i);
    else
      ctx.error("expected an enumeration number, found " + std::string(v.kindName()));
  }
};
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(T& out, const Value& v, LoadContext& ctx) {
    if (v.isNumber())
      out = static_cast<T>(*v.asNumber());
    else
      ctx.error("expected a number, found " + std::string(v.kindName()));
  }
};
template <> struct FieldCodec<std::string> {
  static void read(std::string& out, const Value& v, LoadContext& ctx) {
    if (auto s = v.asString())
      out = *s;
    else
      ctx.error("expected a string, found " + std::string(v.kindName()));
  }
};
template <int N, class T, glm::qualifier Q> struct FieldCodec<glm::vec<N, T, Q>> {
  static void read(glm::vec<N, T, Q>& out, const Value& v, LoadContext& ctx) {
    auto a = v.asArray();
    if (!a || a->size() != N) {
      ctx.error("expected an array of " + std::to_string(N) + " numbers");
      return;
    }
    for (int i = 0; i < N; ++i) {
      auto n = (*a)[i].asNumber();
      if (!n) {
        ctx.error("expected an array of " + std::to_string(N) + " numbers");
        return;
      }
      out[i] = static_cast<T>(*n);
    }
  }
};
// Rotations are authored as Euler angles in degrees.
template <> struct FieldCodec<glm::quat> {
  static void read(glm::quat& out, const Value& v, LoadContext& ctx);
};
template <class T> struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& out, const Value& v, LoadContext& ctx) {
    auto a = v.asArray();
    if (!a) {
      ctx.error("expected an array, found " + std::string(v.kindName()));
      return;
    }
    out.clear();
    out.resize(a->size());
    std::string where = ctx.where;
    for (size_t i = 0; i < a->size(); ++i) {
      ctx.where = where + "[" + std::to_string(i) + "]";
      FieldCodec<T>::read(out[i], (*a)[i], ctx);
    }
    ctx.where = where;
  }
};

// Declares a class's named methods, authored fields and execution order. Each component class
// with anything to declare has `static void describe(ClassBuilder<Self>&)`.
template <class T> class ClassBuilder {
public:
  explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

  // Runs before (negative) or after (positive) classes of order 0 in every phase.
  ClassBuilder& order(int n) {
    m_info.order = n;
    m_info.orderSet = true;
    return *this;
  }

  // Named methods: no argument or one of bool, int, float, string.
  ClassBuilder& method(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Component& c, const MessageArg&) { (self(c).*fn)(); });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool,
               [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<bool>(a)); });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), ArgKind::Int,
               [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<int>(a)); });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<float>(a)); });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(std::string)) {
    return add(std::move(name), ArgKind::String, [fn](Component& c, const MessageArg& a) {
      (self(c).*fn)(std::get<std::string>(a));
    });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String, [fn](Component& c, const MessageArg& a) {
      (self(c).*fn)(std::get<std::string>(a));
    });
  }

  // A sequence body (a member returning engine::Routine) startable by name.
  template <class R> ClassBuilder& routine(std::string name, R (T::*fn)()) {
    m_info.routines.push_back(RoutineInfo{name, [fn, name](Component& c) {
                                            // Found by argument-dependent lookup once R is known.
                                            startNamedRoutine(c, name, (self(c).*fn)());
                                          }});
    return *this;
  }

  template <class F> ClassBuilder& field(std::string name, F T::*member) {
    m_info.fields.push_back(
        FieldInfo{std::move(name), [member](Component& c, const Value& v, LoadContext& ctx) {
                    FieldCodec<F>::read(self(c).*member, v, ctx);
                  }});
    return *this;
  }

private:
  static T& self(Component& c) { return static_cast<T&>(c); }
  ClassBuilder& add(std::string name, ArgKind kind,
                    std::function<void(Component&, const MessageArg&)> fn) {
    m_info.methods.push_back(MethodInfo{std::move(name), kind, std::move(fn)});
    return *this;
  }
  ClassInfo& m_info;
};

std::string demangledName(const char* mangled);

// A small dense number per type that components are looked up by, indexing castOffsets.
int nextCastKey();
template <class T> int castKeyOf() {
  static const int key = nextCastKey();
  return key;
}
inline constexpr std::ptrdiff_t kCastUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kCastNone = std::numeric_limits<std::ptrdiff_t>::min() + 1;

template <class T> ClassInfo& classInfoStorage();

// A class that does not override a hook names it with Component's own type.
template <class T> constexpr FrameHooks frameHooksOf() {
  using Hook = void (Component::*)();
  FrameHooks h;
  if constexpr (requires { &T::update; }) h.update = !std::is_same_v<decltype(&T::update), Hook>;
  if constexpr (requires { &T::lateUpdate; })
    h.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), Hook>;
  if constexpr (requires { &T::fixedUpdate; })
    h.fixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), Hook>;
  if constexpr (requires { &T::onDrawPass; })
    h.drawPass = !std::is_same_v<decltype(&T::onDrawPass), Hook>;
  return h;
}

// The class's description, built on first use. The base, if the class names one with
// `using Base = ...`, is described first so its methods, fields and order are inherited.
template <class T> const ClassInfo& classInfoOf() {
  return classInfoStorage<T>();
}

template <class T> ClassInfo& classInfoStorage() {
  static ClassInfo info = [] {
    ClassInfo i;
    i.name = demangledName(typeid(T).name());
    if constexpr (requires { typename T::Base; }) {
      if constexpr (!std::is_same_v<typename T::Base, Component>) {
        i.base = &classInfoOf<typename T::Base>();
      }
    }
    i.hooks = frameHooksOf<T>();
    ClassBuilder<T> b(i);
    if constexpr (requires { T::describe(b); }) T::describe(b);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      i.create = [] { return std::unique_ptr<Component>(new T()); };
    return i;
  }();
  return info;
}

} // namespace engine
