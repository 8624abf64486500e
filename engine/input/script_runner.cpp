/*
 * Plays script steps by injecting touches and keys into Input and then stepping the world, since
 * an injected event takes effect only in a later input step. A step that acts runs its own frames
 * before it returns, so the next one sees the result; the expect steps run no frame and look at
 * the world as it stands. Widgets, texts and values are found by asking the UI layers in handler
 * order. A failure leaves its reason in m_error, while a quit or a stop from the frame hook just
 * ends the stepping.
 */
#include "engine/input/script_runner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/core/text.h"
#include "engine/input/clickable_names.h"
#include "engine/input/input.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

ScriptRunner::StateProvider& provider() {
  static ScriptRunner::StateProvider p;
  return p;
}

// Accepts the object's name, its full path, or a path end that starts at a "/". "Menu/Play"
// matches "Root/Menu/Play", where the character before the end is "/", but not
// "Root/SubMenu/Play", where it is "b".
bool nameMatches(const GameObject& o, const std::string& name) {
  if (o.name() == name) return true;
  std::string path = o.path();
  if (path == name) return true;
  return path.size() > name.size() && path[path.size() - name.size() - 1] == '/' &&
         path.compare(path.size() - name.size(), name.size(), name) == 0;
}

GameObject* findActive(const std::string& name) {
  for (GameObject* o : World::get().objects())
    if (nameMatches(*o, name)) return o;
  return nullptr;
}

glm::vec2 centre(const PointerTarget& t) {
  return {t.rect.x + t.rect.z * 0.5f, t.rect.y + t.rect.w * 0.5f};
}

// The object a touch going down at `point` reaches, asking the layers from the top as the input
// step offers them the touch.
GameObject* reachedAt(glm::vec2 point) {
  for (PointerHandler* h : Input::handlers())
    if (GameObject* o = h->objectAt(point)) return o;
  return nullptr;
}

} // namespace

void ScriptRunner::setStateProvider(StateProvider p) {
  provider() = std::move(p);
}

std::optional<std::string> ScriptRunner::gameState() {
  if (!provider()) return std::nullopt;
  return provider()();
}

std::vector<PointerTarget> ScriptRunner::targets() {
  std::vector<PointerTarget> out;
  collectTargets(out);
  return out;
}

void ScriptRunner::collectTargets(std::vector<PointerTarget>& out) {
  // Layers append to the list, so it is emptied once, before the first of them.
  out.clear();
  for (PointerHandler* h : Input::handlers()) h->collectTargets(out);
}

std::optional<PointerTarget> ScriptRunner::findClickable(const std::string& name) {
  return Input::findClickable(name);
}

std::vector<std::string> ScriptRunner::clickableNames() {
  return Input::clickableNames().look();
}

std::string ScriptRunner::dumpUi() {
  std::string out =
      "ui: screen " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
  if (auto s = gameState()) out += ", state " + *s;
  out += "\n";
  for (PointerHandler* h : Input::handlers()) h->dump(out);
  return out;
}

bool ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
  m_error = "line " + std::to_string(step.line) + ": " + why;
  return false;
}

void ScriptRunner::stepFrame() {
  World& world = World::get();
  world.step(world.frameStep());
  // The hook runs after the frame is complete. Nothing sets m_stopped back, so a stopped runner
  // steps no more frames.
  if (m_frameHook && !m_frameHook()) m_stopped = true;
}

bool ScriptRunner::ended() const {
  return m_stopped || World::get().quitRequested();
}

void ScriptRunner::frames(int n) {
  for (int i = 0; i < n && !ended(); ++i) stepFrame();
}

void ScriptRunner::advance(double seconds) {
  World& world = World::get();
  // The small slack absorbs rounding: if the frame steps add up to a hair less than the time asked
  // for, no extra frame runs. Zero seconds run no frame.
  double end = world.clock().unscaledTime() + seconds - 1e-9;
  while (world.clock().unscaledTime() < end && !ended()) stepFrame();
}

bool ScriptRunner::run(const InputScript& script) {
  m_error.clear();
  // The run ends at the frame in which the app quits; the steps after it never run.
  for (auto& step : script.steps()) {
    if (ended()) return true;
    if (!runStep(step)) return false;
  }
  return true;
}

bool ScriptRunner::runStep(const ScriptStep& s) {
  using K = ScriptStep::Kind;
  Input& input = Input::get();
  World& world = World::get();
  switch (s.kind) {
  case K::Wait:
    advance(s.seconds);
    return true;
  case K::Click:
  case K::Hold: {
    auto t = findClickable(s.name);
    if (!t) return fail(s, "no active clickable widget \"" + s.name + "\"");
    glm::vec2 c = centre(*t);
    // A widget under another one (a dialog's mask over the menu) would not get the touch.
    GameObject* reached = reachedAt(c);
    // Reaching a child of the widget counts as reaching the widget, as with a label lying on a
    // button.
    if (t->object && reached != t->object && !(reached && reached->isChildOf(*t->object)))
      return fail(s, "\"" + s.name + "\" is covered: the touch reaches " +
                         (reached ? "\"" + reached->path() + "\"" : std::string("nothing")));
    // The frame between begin and end lets the widget see the finger down before it goes up. A
    // hold adds its seconds on top of that frame.
    int id = input.freeFingerId();
    input.touchBegin(id, c.x, c.y);
    frames(1);
    if (s.kind == K::Hold) advance(s.seconds);
    input.touchEnd(id);
    frames(1);
    return true;
  }
  case K::Tap: {
    int id = input.freeFingerId();
    input.touchBegin(id, s.point.x, s.point.y);
    frames(1);
    input.touchEnd(id);
    frames(1);
    return true;
  }
  case K::TouchDown:
    if (input.fingerDown(s.finger))
      return fail(s, "finger " + std::to_string(s.finger) + " is already down");
    input.touchBegin(s.finger, s.point.x, s.point.y);
    frames(1);
    return true;
  case K::TouchMove:
  case K::TouchUp:
    if (!input.fingerDown(s.finger))
      return fail(s, "finger " + std::to_string(s.finger) + " is not down");
    if (s.kind == K::TouchMove)
      input.touchMove(s.finger, s.point.x, s.point.y);
    else if (s.hasPoint)
      input.touchEnd(s.finger, s.point.x, s.point.y);
    else
      input.touchEnd(s.finger);
    frames(1);
    return true;
  case K::Drag: {
    // The drag starts from where the finger is in this frame's touches. That list can still hold a
    // touch that has just ended or been cancelled, so the phase is checked as well as the id.
    glm::vec2 from{0.0f};
    bool found = false;
    for (auto& t : input.touches())
      if (t.fingerId == s.finger && t.phase != TouchPhase::Ended &&
          t.phase != TouchPhase::Canceled) {
        from = t.position;
        found = true;
      }
    if (!found) return fail(s, "finger " + std::to_string(s.finger) + " is not down");
    // At least one move, so a drag over 0 seconds jumps to its target in one frame. With a frame
    // step of 0.02, half a second gives 25 moves.
    int n = std::max(1, static_cast<int>(std::lround(s.seconds / world.frameStep())));
    for (int i = 1; i <= n; ++i) {
      // Worked out from the fixed start, so rounding doesn't pile up: from x = 100 to 300 in 4
      // moves gives 150, 200, 250, 300. The finger stays down afterwards, until a "touch up" step.
      glm::vec2 p = from + (s.point - from) * (static_cast<float>(i) / n);
      input.touchMove(s.finger, p.x, p.y);
      frames(1);
    }
    return true;
  }
  case K::KeyPress:
    input.pressKey(s.key);
    // One frame for the key going down and one for it coming up, so the press is over before the
    // next step.
    frames(2);
    return true;
  case K::ExpectActive:
    if (!findActive(s.name)) return fail(s, "expected \"" + s.name + "\" to be active");
    return true;
  case K::ExpectInactive:
    if (findActive(s.name)) return fail(s, "expected \"" + s.name + "\" to be inactive");
    return true;
  case K::ExpectText: {
    GameObject* o = findActive(s.name);
    if (!o) return fail(s, "no active object \"" + s.name + "\"");
    std::optional<std::string> shown;
    // The first layer that answers wins. An empty text still counts as an answer, because the test
    // is whether the optional is set.
    for (PointerHandler* h : Input::handlers())
      if ((shown = h->textOf(*o))) break;
    if (!shown) return fail(s, "\"" + s.name + "\" shows no text");
    // The script's text was trimmed when parsed, so the shown text is trimmed to match.
    if (text::trim(*shown) != s.text)
      return fail(s, "\"" + s.name + "\" shows \"" + *shown + "\", expected \"" + s.text + "\"");
    return true;
  }
  case K::ExpectValue: {
    GameObject* o = findActive(s.name);
    if (!o) return fail(s, "no active object \"" + s.name + "\"");
    std::optional<float> v;
    for (PointerHandler* h : Input::handlers())
      if ((v = h->valueOf(*o))) break;
    if (!v) return fail(s, "\"" + s.name + "\" holds no value");
    // Leaves room for float rounding: an expected 0.5 accepts 0.505 but not 0.52.
    if (std::abs(*v - s.number) > 0.01f)
      return fail(s, "\"" + s.name + "\" holds " + text::formatFloat(*v) + ", expected " +
                         text::formatFloat(s.number));
    return true;
  }
  case K::ExpectScreen: {
    auto state = gameState();
    if (!state) return fail(s, "expect screen: the game state is not available");
    if (*state != s.name) return fail(s, "the game state is " + *state + ", expected " + s.name);
    return true;
  }
  case K::Phone:
    // Delivered as the phone's own messages are: in the input step after it is due.
    world.service<AndroidBridge>().sendMessage({s.name, s.method, s.text});
    // The message waits for an input step, so frames must pass before a later expect can see its
    // effect.
    frames(2);
    return true;
  }
  return fail(s, "unknown step");
}

// Unlike run(), goes on after a bad or failing line and remembers the failure for the return
// value.
bool ScriptRunner::runConsole(std::istream& in, std::ostream& out,
                              std::span<const std::string> screens) {
  bool allOk = true;
  std::string line;
  int number = 0;
  // Flushed at the end, so a program reading through a pipe gets the status before it sends the
  // next line. A state of "-" means no provider is installed.
  auto status = [&] {
    auto state = gameState();
    out << "state: " << (state ? *state : std::string("-")) << "\n";
    out << "clickable:";
    for (auto& n : clickableNames()) out << " " << n;
    out << "\n" << std::flush;
  };
  status();
  while (!m_stopped && std::getline(in, line)) {
    ++number;
    // Fresh for each line: text here means the line was bad, while no text and no step means it
    // was blank.
    std::string why;
    auto step = InputScript::parseLine(line, number, &why, screens);
    if (!why.empty()) {
      out << why << "\n";
      allOk = false;
    } else if (step && !runStep(*step)) {
      out << m_error << "\n";
      allOk = false;
    }
    status();
  }
  return allOk;
}

} // namespace engine
