#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::testing {

// What the recorders and the recording system saw, in order. Process-wide so that hooks run by
// a reset after a test ends never write into a dead fixture.
inline std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}
inline void record(std::string line) {
  events().push_back(std::move(line));
}

// Events that start with `prefix`, in order.
inline std::vector<std::string> eventsStartingWith(std::string_view prefix) {
  std::vector<std::string> out;
  for (auto& e : events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

inline std::vector<std::string> eventsEndingWith(std::string_view suffix) {
  std::vector<std::string> out;
  for (auto& e : events())
    if (e.size() >= suffix.size() &&
        e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e);
  return out;
}

inline size_t indexOf(const std::string& event) {
  auto& e = events();
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i] == event) return i;
  return static_cast<size_t>(-1);
}

// Logs every lifecycle hook as "<label>:<hook>" and runs an optional action after it.
// The label the next recorder takes, so that hooks run by add() already carry it.
inline std::string& nextRecorderLabel() {
  static std::string l = "r";
  return l;
}

class Recorder : public Component {
public:
  Recorder() : label(std::exchange(nextRecorderLabel(), "r")) {}
  std::string label;
  std::map<std::string, std::function<void()>> actions;

  Recorder& on(const std::string& hook, std::function<void()> fn) {
    actions[hook] = std::move(fn);
    return *this;
  }

  void awake() override { hook("awake"); }
  void onEnable() override { hook("onEnable"); }
  void start() override { hook("start"); }
  void update() override { hook("update"); }
  void lateUpdate() override { hook("lateUpdate"); }
  void fixedUpdate() override { hook("fixedUpdate"); }
  void onDisable() override { hook("onDisable"); }
  void onDestroy() override { hook("onDestroy"); }
  void onDrawPass() override { hook("draw"); }

  static void describe(ClassBuilder<Recorder>& b) { b.field("label", &Recorder::label); }

private:
  void hook(const std::string& name) {
    record(label + ":" + name);
    auto it = actions.find(name);
    if (it != actions.end()) {
      auto fn = it->second; // the action may replace itself
      fn();
    }
  }
};

// A recorder of another execution order.
template <int N> class OrderedRecorder : public Recorder {
public:
  using Base = Recorder;
  static void describe(ClassBuilder<OrderedRecorder>& b) { b.order(N); }
};

// A platform service that records its steps while `recording` is on. Added to the world once;
// the world keeps its systems across resets, and a reset turns recording off.
class RecordingSystem : public System {
public:
  bool recording = false;
  void physicsStep(double) override { put("sys:physics"); }
  void input() override { put("sys:input"); }
  void completions() override { put("sys:completions"); }
  void animate(double) override { put("sys:animate"); }
  void audio() override { put("sys:audio"); }
  void draw() override { put("sys:draw"); }
  void sceneUnloading() override { put("sys:sceneUnloading"); }
  void sceneLoaded() override { put("sys:sceneLoaded"); }
  void reset() override { recording = false; }

private:
  void put(const char* e) {
    if (recording) record(e);
  }
};

inline RecordingSystem& recordingSystem() {
  World& w = World::get();
  if (auto* s = w.system<RecordingSystem>()) return *s;
  return *w.addSystem(std::make_unique<RecordingSystem>());
}

// Captures log lines while alive.
class LogCapture {
public:
  LogCapture() {
    m_previous = log::setSink([this](log::Level level, std::string_view line) {
      std::lock_guard lock(m_mutex);
      m_lines.emplace_back(level, std::string(line));
    });
  }
  ~LogCapture() { log::setSink(m_previous); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines(log::Level level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& [l, text] : m_lines)
      if (l == level) out.push_back(text);
    return out;
  }
  std::vector<std::string> errors() const { return lines(log::Level::Error); }
  std::vector<std::string> warnings() const { return lines(log::Level::Warning); }
  bool contains(log::Level level, std::string_view text) const {
    for (auto& l : lines(level))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::pair<log::Level, std::string>> m_lines;
  log::Sink m_previous;
};

// A fresh world with a fixed 1/60 s frame step and an empty event list.
class WorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    World::get().resetForTest();
    World::get().scenes().setContent(nullptr);
    events().clear();
  }
  void TearDown() override {
    World::get().resetForTest();
    World::get().scenes().setContent(nullptr);
    events().clear();
  }

  World& world() { return World::get(); }

  template <class T = Recorder>
  T* makeRecorder(const std::string& objectName, const std::string& label,
                  GameObject* parent = nullptr) {
    GameObject* o = world().createObject(objectName);
    if (parent) o->setParent(parent, false);
    nextRecorderLabel() = label;
    return o->add<T>();
  }
};

} // namespace engine::testing
