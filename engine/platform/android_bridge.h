#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/scene/world.h"

namespace engine {

// A value passed to or returned by the Android side. Objects are handles into the bridge.
struct AndroidValue {
  enum class Kind { Null, Bool, Int, Float, String, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  long long integer = 0;
  double number = 0;
  std::string text;
  int object = 0;

  static AndroidValue null() { return {}; }
  static AndroidValue of(bool v) {
    AndroidValue a;
    a.kind = Kind::Bool;
    a.boolean = v;
    return a;
  }
  static AndroidValue of(int v) { return ofInt(v); }
  static AndroidValue ofInt(long long v) {
    AndroidValue a;
    a.kind = Kind::Int;
    a.integer = v;
    return a;
  }
  static AndroidValue of(double v) {
    AndroidValue a;
    a.kind = Kind::Float;
    a.number = v;
    return a;
  }
  static AndroidValue of(std::string v) {
    AndroidValue a;
    a.kind = Kind::String;
    a.text = std::move(v);
    return a;
  }
  static AndroidValue of(const char* v) { return of(std::string(v)); }
  static AndroidValue ofObject(int handle) {
    AndroidValue a;
    a.kind = Kind::Object;
    a.object = handle;
    return a;
  }
  bool isNull() const { return kind == Kind::Null || (kind == Kind::Object && object == 0); }
  // As recorded: "null", "true", "3", "\"text\"", "#4".
  std::string toString() const;
};

// A failed call carries the exception the Java side raised; the caller decides what to catch.
struct AndroidResult {
  bool ok = true;
  AndroidValue value;
  std::string error;
};

// A message the phone side sends back to a named scene object.
struct AndroidMessage {
  std::string objectName;
  std::string method;
  std::string text;
  double delay = 0;
};

// A scripted answer to a call.
struct AndroidAnswer {
  AndroidValue value;
  // Non-empty: the call raises this instead of returning.
  std::string error;
  std::optional<AndroidMessage> message;
};

// An activity the game started, as the phone would have seen it.
struct AndroidIntent {
  std::string action;
  std::string data;
  std::string package;
  std::string type;
  std::map<std::string, std::string> extras;
  long long flags = 0;
  // Set when the intent went out wrapped in a chooser.
  std::optional<std::string> chooserTitle;
};

// The simulated Android side: static calls and fields of named classes, objects built by class
// name with instance calls, the intent and URI classes the store and share actions use, and the
// current activity, whose startActivity records the intent. Every call is recorded; answers are
// scripted. Messages back reach the named scene object through the world's bridge (the next
// input step after they are due). Main thread only; reach it with
// World::get().service<AndroidBridge>().
class AndroidBridge : public System {
public:
  static constexpr const char* kPlayerClass = "engine.android.Player";
  static constexpr const char* kIntentClass = "android.content.Intent";
  static constexpr const char* kUriClass = "android.net.Uri";

  AndroidBridge();

  AndroidResult callStatic(const std::string& className, const std::string& method,
                           const std::vector<AndroidValue>& args = {});
  AndroidResult getStatic(const std::string& className, const std::string& field);
  AndroidResult construct(const std::string& className, const std::vector<AndroidValue>& args = {});
  AndroidResult call(const AndroidValue& object, const std::string& method,
                     const std::vector<AndroidValue>& args = {});
  // The handle's class; empty for an unknown handle.
  std::string classOf(const AndroidValue& object) const;

  void setStaticAnswer(const std::string& className, const std::string& method,
                       AndroidAnswer answer);
  void setInstanceAnswer(const std::string& className, const std::string& method,
                         AndroidAnswer answer);
  void setStaticField(const std::string& className, const std::string& field, AndroidValue value);
  // A static or instance call of `method` sets these static fields ("class.field"), as a phone
  // check that finishes at once would.
  void setFieldsOnCall(const std::string& className, const std::string& method,
                       std::map<std::string, AndroidValue> fields);
  // The package whose intents count as "the store app"; starting one fails while the store app
  // is missing.
  void setStorePackage(const std::string& package) { m_storePackage = package; }
  void setStoreAppInstalled(bool installed) { m_storeInstalled = installed; }
  // The phone side answers: `text` reaches `method` of the object named `objectName`.
  void sendMessage(const AndroidMessage& message);

  const std::vector<std::string>& calls() const { return m_calls; }
  const std::vector<AndroidIntent>& startedActivities() const { return m_started; }

  void completions() override;
  void reset() override;

private:
  struct Object {
    std::string className;
    AndroidIntent intent;
    std::string uri;
  };

  AndroidResult answer(const std::map<std::string, AndroidAnswer>& table, const std::string& key);
  AndroidResult intentCall(int handle, const std::string& method,
                           const std::vector<AndroidValue>& args);
  AndroidResult startActivity(const std::vector<AndroidValue>& args);
  int newObject(const std::string& className);
  std::string text(const AndroidValue& v) const;
  void installDefaults();

  CallbackQueue m_queue;
  std::map<std::string, AndroidAnswer> m_static;
  std::map<std::string, AndroidAnswer> m_instance;
  std::map<std::string, AndroidValue> m_fields;
  std::map<std::string, std::map<std::string, AndroidValue>> m_fieldsOnCall;
  std::map<int, Object> m_objects;
  int m_nextObject = 1;
  int m_activity = 0;
  std::string m_storePackage;
  bool m_storeInstalled = true;
  std::vector<std::string> m_calls;
  std::vector<AndroidIntent> m_started;
};

} // namespace engine
