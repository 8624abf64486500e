/*
 * Plays the Android side from memory: calls, field reads and constructions of named Java classes
 * are first written to m_calls as text, then answered. URI parsing, intents and starting the
 * current activity have built-in behaviour, while other calls look up a scripted answer by
 * "class.method". Java objects are integer handles into m_objects, so the values passed around
 * hold no pointers. A message goes into m_queue and waits there until completions() finds it due
 * and posts it to the world.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kDefaultStorePackage = "com.phone.store";
constexpr long long kFlagNewTask = 0x10000000;

// sendMessage() and completions() both read this clock, so due times and the time they are
// compared with share one base.
double now() {
  return World::get().clock().unscaledTime();
}

std::string joinArgs(const std::vector<AndroidValue>& args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].toString();
  return out;
}

AndroidResult raised(std::string error) {
  return {false, {}, std::move(error)};
}

} // namespace

std::string AndroidValue::toString() const {
  switch (kind) {
  case Kind::Null:
    return "null";
  case Kind::Bool:
    return boolean ? "true" : "false";
  case Kind::Int:
    return std::to_string(integer);
  case Kind::Float:
    return std::to_string(number);
  case Kind::String:
    // The quotes keep the string "3" apart from the integer 3 in the call record.
    return "\"" + text + "\"";
  case Kind::Object:
    // Handle 0 stands for a null object, in line with isNull().
    return object ? "#" + std::to_string(object) : "null";
  }
  return "";
}

AndroidBridge::AndroidBridge() {
  installDefaults();
}

// Runs from the constructor and at the end of reset(). Both times m_nextObject is 1, so the
// activity gets handle 1.
void AndroidBridge::installDefaults() {
  m_storePackage = kDefaultStorePackage;
  m_storeInstalled = true;
  // Must come before the currentActivity field, which stores this handle.
  m_activity = newObject("android.app.Activity");
  m_fields[std::string(kPlayerClass) + ".currentActivity"] = AndroidValue::ofObject(m_activity);
  m_fields[std::string(kIntentClass) + ".ACTION_VIEW"] =
      AndroidValue::of("android.intent.action.VIEW");
  m_fields[std::string(kIntentClass) + ".ACTION_SEND"] =
      AndroidValue::of("android.intent.action.SEND");
  m_fields[std::string(kIntentClass) + ".EXTRA_SUBJECT"] =
      AndroidValue::of("android.intent.extra.SUBJECT");
  m_fields[std::string(kIntentClass) + ".EXTRA_TEXT"] =
      AndroidValue::of("android.intent.extra.TEXT");
  m_fields[std::string(kIntentClass) + ".FLAG_ACTIVITY_NEW_TASK"] =
      AndroidValue::ofInt(kFlagNewTask);
}

int AndroidBridge::newObject(const std::string& className) {
  int handle = m_nextObject++;
  m_objects[handle].className = className;
  return handle;
}

// The bare text of a value for intent fields: strings come without the quotes of toString(), a URI
// object gives its address and null gives an empty string. Anything else falls back to the
// recorded form, so the integer 3 gives "3".
std::string AndroidBridge::text(const AndroidValue& v) const {
  if (v.kind == AndroidValue::Kind::String) return v.text;
  if (v.kind == AndroidValue::Kind::Object) {
    auto it = m_objects.find(v.object);
    if (it != m_objects.end() && it->second.className == kUriClass) return it->second.uri;
  }
  if (v.kind == AndroidValue::Kind::Null) return "";
  return v.toString();
}

AndroidResult AndroidBridge::answer(const std::map<std::string, AndroidAnswer>& table,
                                    const std::string& key) {
  // Fields change before the answer is looked up, so they are set even when no answer is scripted
  // or the answer raises.
  if (auto sets = m_fieldsOnCall.find(key); sets != m_fieldsOnCall.end())
    for (const auto& [field, value] : sets->second) m_fields[field] = value;
  auto it = table.find(key);
  // A call nobody scripted succeeds with a null value, because a default AndroidResult has ok set.
  if (it == table.end()) return {};
  const AndroidAnswer& a = it->second;
  // Sent ahead of the error check, so an answer can both raise and send a message.
  if (a.message) sendMessage(*a.message);
  if (!a.error.empty()) return raised(a.error);
  return {true, a.value, ""};
}

AndroidResult AndroidBridge::callStatic(const std::string& className, const std::string& method,
                                        const std::vector<AndroidValue>& args) {
  // Recorded before the arguments are checked, so calls that raise appear in the list too.
  m_calls.push_back("static " + className + "." + method + "(" + joinArgs(args) + ")");
  if (className == kUriClass && method == "parse") {
    if (args.size() != 1 || args[0].kind != AndroidValue::Kind::String)
      return raised("java.lang.IllegalArgumentException: parse takes one string");
    int uri = newObject(kUriClass);
    m_objects[uri].uri = args[0].text;
    return {true, AndroidValue::ofObject(uri), ""};
  }
  if (className == kIntentClass && method == "createChooser") {
    // The count() test has to come first: operator[] on an unknown handle would add an empty
    // object to the map.
    if (args.size() != 2 || !m_objects.count(args[0].object) ||
        m_objects[args[0].object].className != kIntentClass)
      return raised(
          "java.lang.IllegalArgumentException: createChooser takes an intent and a title");
    int chooser = newObject(kIntentClass);
    // The chooser gets a copy, so later changes to the original intent do not reach it.
    m_objects[chooser].intent = m_objects[args[0].object].intent;
    m_objects[chooser].intent.chooserTitle = text(args[1]);
    return {true, AndroidValue::ofObject(chooser), ""};
  }
  return answer(m_static, className + "." + method);
}

AndroidResult AndroidBridge::getStatic(const std::string& className, const std::string& field) {
  m_calls.push_back("field " + className + "." + field);
  auto it = m_fields.find(className + "." + field);
  // A missing field raises, unlike a missing scripted answer, which counts as success.
  if (it == m_fields.end()) return raised("java.lang.NoSuchFieldError: " + className + "." + field);
  return {true, it->second, ""};
}

AndroidResult AndroidBridge::construct(const std::string& className,
                                       const std::vector<AndroidValue>& args) {
  m_calls.push_back("new " + className + "(" + joinArgs(args) + ")");
  // Any class name can be built; the arguments are kept only for intents and otherwise just show
  // in the call record.
  int handle = newObject(className);
  if (className == kIntentClass) {
    // Intent(action) and Intent(action, uri).
    if (!args.empty()) m_objects[handle].intent.action = text(args[0]);
    if (args.size() > 1) m_objects[handle].intent.data = text(args[1]);
  }
  return {true, AndroidValue::ofObject(handle), ""};
}

std::string AndroidBridge::classOf(const AndroidValue& object) const {
  auto it = m_objects.find(object.object);
  return object.kind == AndroidValue::Kind::Object && it != m_objects.end() ? it->second.className
                                                                            : "";
}

AndroidResult AndroidBridge::call(const AndroidValue& object, const std::string& method,
                                  const std::vector<AndroidValue>& args) {
  std::string cls = classOf(object);
  // Setting a type on intent 4 is recorded as: call
  // android.content.Intent#4.setType("text/plain"). A value with no known class shows "?" in place
  // of the class name.
  m_calls.push_back("call " + (cls.empty() ? std::string("?") : cls) + object.toString() + "." +
                    method + "(" + joinArgs(args) + ")");
  // An empty class covers null, values that are not objects and handles missing from m_objects.
  if (cls.empty()) return raised("java.lang.NullPointerException: call of " + method + " on null");
  // Intents never reach the answer tables, so answers or fields scripted for Intent instance
  // methods have no effect.
  if (cls == kIntentClass) return intentCall(object.object, method, args);
  // Only the current activity's own handle starts activities; its other methods use scripted
  // answers like those of any object.
  if (object.object == m_activity && method == "startActivity") return startActivity(args);
  return answer(m_instance, cls + "." + method);
}

// Each setter returns the same handle, so calls can be chained as in Java. The argument count is
// part of the match: setType with two arguments raises NoSuchMethodError.
AndroidResult AndroidBridge::intentCall(int handle, const std::string& method,
                                        const std::vector<AndroidValue>& args) {
  AndroidIntent& intent = m_objects[handle].intent;
  auto self = AndroidResult{true, AndroidValue::ofObject(handle), ""};
  if (method == "setAction" && args.size() == 1)
    intent.action = text(args[0]);
  else if (method == "setData" && args.size() == 1)
    intent.data = text(args[0]);
  else if (method == "setPackage" && args.size() == 1)
    intent.package = text(args[0]);
  else if (method == "setType" && args.size() == 1)
    intent.type = text(args[0]);
  else if (method == "putExtra" && args.size() == 2)
    intent.extras[text(args[0])] = text(args[1]);
  else if (method == "setFlags" && args.size() == 1)
    intent.flags = args[0].integer;
  else if (method == "addFlags" && args.size() == 1)
    intent.flags |= args[0].integer;
  else
    return raised("java.lang.NoSuchMethodError: Intent." + method);
  return self;
}

AndroidResult AndroidBridge::startActivity(const std::vector<AndroidValue>& args) {
  if (args.size() != 1 || classOf(args[0]) != kIntentClass)
    return raised("java.lang.IllegalArgumentException: startActivity takes an intent");
  const AndroidIntent& intent = m_objects[args[0].object].intent;
  // Only an intent addressed to the store package can fail here; one without a package starts even
  // when the store app is missing.
  if (!intent.package.empty() && intent.package == m_storePackage && !m_storeInstalled) {
    log::info("android: no store app for " + intent.data);
    return raised(
        "android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
        intent.action + " dat=" + intent.data + " pkg=" + intent.package + " }");
  }
  // Stores a copy, so reusing the intent leaves the record unchanged. Intents that raised above
  // are not in this list.
  m_started.push_back(intent);
  return {};
}

// Replaces any earlier answer for the method. Answers are not used up by a call; they hold until
// replaced or reset.
void AndroidBridge::setStaticAnswer(const std::string& className, const std::string& method,
                                    AndroidAnswer a) {
  m_static[className + "." + method] = std::move(a);
}

void AndroidBridge::setInstanceAnswer(const std::string& className, const std::string& method,
                                      AndroidAnswer a) {
  m_instance[className + "." + method] = std::move(a);
}

void AndroidBridge::setStaticField(const std::string& className, const std::string& field,
                                   AndroidValue value) {
  m_fields[className + "." + field] = std::move(value);
}

// Replaces the whole set of fields for this method rather than merging with it.
void AndroidBridge::setFieldsOnCall(const std::string& className, const std::string& method,
                                    std::map<std::string, AndroidValue> fields) {
  m_fieldsOnCall[className + "." + method] = std::move(fields);
}

void AndroidBridge::sendMessage(const AndroidMessage& message) {
  // The message is captured by value because the caller's reference may be gone when it fires.
  // Sent at time 10 with a delay of 0.5, it is due at 10.5.
  m_queue.schedule(now() + message.delay, [message] {
    World::get().messages().postBridgeMessage(message.objectName, message.method, message.text);
  });
}

void AndroidBridge::completions() {
  for (auto& f : m_queue.takeDue(now())) f();
}

// Pending messages are dropped. Handles from before must not be used afterwards: numbering
// restarts at 1, so an old handle may name a new object.
void AndroidBridge::reset() {
  m_queue.clear();
  m_static.clear();
  m_instance.clear();
  m_fields.clear();
  m_fieldsOnCall.clear();
  m_objects.clear();
  m_nextObject = 1;
  m_calls.clear();
  m_started.clear();
  // Has to be last, since the defaults go into the maps cleared above.
  installDefaults();
}

} // namespace engine
