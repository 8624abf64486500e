#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/key.h"

namespace engine {

// One step of a scripted input run. Coordinates are screen pixels, origin bottom-left.
struct ScriptStep {
  enum class Kind {
    Wait,           // wait SECONDS
    Click,          // click NAME: down and up at the centre of the active widget NAME, which
                    // fails when the touch would reach another widget covering it
    Tap,            // tap X Y
    TouchDown,      // touch FINGER down X Y
    TouchMove,      // touch FINGER move X Y
    TouchUp,        // touch FINGER up [X Y]
    Drag,           // drag FINGER to X Y over SECONDS
    Hold,           // hold NAME SECONDS
    KeyPress,       // key NAME
    ExpectActive,   // expect active NAME
    ExpectInactive, // expect inactive NAME
    ExpectText,     // expect text NAME TEXT...
    ExpectValue,    // expect value NAME NUMBER
    ExpectScreen,   // expect screen STATE
    Phone,          // phone OBJECT METHOD [TEXT...]: the phone side sends TEXT to METHOD
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string name;
  std::string text;
  std::string method;
  glm::vec2 point{0.0f};
  bool hasPoint = false;
  int finger = 0;
  double seconds = 0;
  float number = 0;
  Key key = Key::Unknown;
};

// A plain text script of timed input steps, one per line; a word starting with "#" begins a
// comment that runs to the end of the line, and blank or comment-only lines are skipped. Parsing
// checks the form of every step and the screen names it is given; widget names are checked when a
// step runs. Pure: any thread.
class InputScript {
public:
  // Empty on the first bad line, with "line N: reason" in `error`. A non-empty `screens` lists
  // the states an "expect screen" step may name; the engine knows none of them itself.
  static std::optional<InputScript> parse(std::string_view text, std::string* error = nullptr,
                                          std::span<const std::string> screens = {});
  // One line; empty for a blank or comment line (no error) or a bad one (error set).
  static std::optional<ScriptStep> parseLine(std::string_view line, int lineNumber,
                                             std::string* error,
                                             std::span<const std::string> screens = {});

  const std::vector<ScriptStep>& steps() const { return m_steps; }

private:
  std::vector<ScriptStep> m_steps;
};

} // namespace engine
