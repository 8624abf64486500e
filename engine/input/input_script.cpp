/*
 * Turns the text of an input script into a list of steps, line by line. A line loses its comment
 * and outer blanks and is split into words; the first word then picks the branch that checks the
 * form and converts the numbers. Nothing is looked up in the world here, so a well-formed step can
 * still fail when it runs. An empty result has two meanings, a blank line or a bad one, and the
 * error string tells them apart.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace engine {

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && text::isSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !text::isSpace(line[i])) ++i;
    // Trailing blanks leave i at start, so no empty word is added and a blank line gives an empty
    // list.
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

// The rest of the line after the first `n` words, trimmed.
std::string restAfter(std::string_view line, int n) {
  // Works on the original line instead of joining words, so blanks inside the rest survive:
  // "expect text Title Hello  World" with n = 3 gives "Hello  World". With n words or fewer, i
  // stops at the end of the line and the result is empty.
  size_t i = 0;
  for (int w = 0; w < n; ++w) {
    while (i < line.size() && text::isSpace(line[i])) ++i;
    while (i < line.size() && !text::isSpace(line[i])) ++i;
  }
  return text::trim(line.substr(i));
}

// Carries the line number and the error target through the checks of one line. A failing check
// returns false, so checks chain with || and the first failure is the one reported.
struct Parser {
  int line;
  std::string* error;
  bool ok = true;

  bool fail(const std::string& why) {
    // The caller may pass no error string; ok still records the failure.
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    ok = false;
    return false;
  }
  bool seconds(const std::string& w, double& out) {
    auto s = text::parseDouble(w);
    // NaN would slip past the "< 0" test, and an infinite wait would have no end, hence the finite
    // check.
    if (!s || !std::isfinite(*s) || *s < 0) return fail("bad number of seconds \"" + w + "\"");
    out = *s;
    return true;
  }
  bool coord(const std::string& w, float& out) {
    auto f = text::parseFloat(w);
    // Negative values pass: a point may lie outside the screen.
    if (!f || !std::isfinite(*f)) return fail("bad coordinate \"" + w + "\"");
    out = *f;
    return true;
  }
  bool finger(const std::string& w, int& out) {
    auto i = text::parseInt(w);
    if (!i || *i < 0) return fail("bad finger id \"" + w + "\"");
    out = *i;
    return true;
  }
};

// The line without its comment: a "#" that starts a word starts a comment, so a text such as
// "C#5" inside a step stays whole.
std::string_view withoutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || text::isSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

} // namespace

std::optional<ScriptStep> InputScript::parseLine(std::string_view raw, int lineNumber,
                                                 std::string* error,
                                                 std::span<const std::string> screens) {
  std::string_view line = text::trimView(withoutComment(raw));
  // Cleared up front, because parse() takes a non-empty error as the sign of a bad line.
  if (error) error->clear();
  if (line.empty()) return std::nullopt;
  auto w = words(line);
  Parser p{lineNumber, error};
  ScriptStep s;
  s.line = lineNumber;
  const std::string& verb = w[0];
  // The count includes the verb and must match exactly, so extra words are an error too.
  auto need = [&](size_t n, const char* form) {
    if (w.size() != n) return p.fail("expected \"" + std::string(form) + "\"");
    return true;
  };
  using K = ScriptStep::Kind;
  if (verb == "wait") {
    if (!need(2, "wait SECONDS") || !p.seconds(w[1], s.seconds)) return std::nullopt;
    s.kind = K::Wait;
  } else if (verb == "click") {
    if (!need(2, "click NAME")) return std::nullopt;
    s.kind = K::Click;
    s.name = w[1];
  } else if (verb == "tap") {
    if (!need(3, "tap X Y") || !p.coord(w[1], s.point.x) || !p.coord(w[2], s.point.y))
      return std::nullopt;
    s.kind = K::Tap;
    s.hasPoint = true;
  } else if (verb == "touch") {
    // Too few words skips the finger check, so p.ok is still true and the form message must be set
    // here. A bad finger id has already reported itself, and that more precise message must not be
    // overwritten.
    if (w.size() < 3 || !p.finger(w[1], s.finger)) {
      if (p.ok) p.fail("expected \"touch FINGER down|move|up X Y\"");
      return std::nullopt;
    }
    const std::string& action = w[2];
    if (action == "down" || action == "move") {
      if (!need(5, "touch FINGER down|move X Y")) return std::nullopt;
      s.kind = action == "down" ? K::TouchDown : K::TouchMove;
    } else if (action == "up") {
      // Three words lift the finger where it is, five lift it at a given point; four would be half
      // a point.
      if (w.size() != 3 && w.size() != 5) {
        p.fail("expected \"touch FINGER up [X Y]\"");
        return std::nullopt;
      }
      s.kind = K::TouchUp;
    } else {
      p.fail("unknown touch action \"" + action + "\" (down, move or up)");
      return std::nullopt;
    }
    // A down or move has five words by now, so this test leaves out just the "up" without a point,
    // whose hasPoint stays false.
    if (w.size() == 5) {
      if (!p.coord(w[3], s.point.x) || !p.coord(w[4], s.point.y)) return std::nullopt;
      s.hasPoint = true;
    }
  } else if (verb == "drag") {
    if (!need(7, "drag FINGER to X Y over SECONDS")) return std::nullopt;
    if (w[2] != "to" || w[5] != "over") {
      p.fail("expected \"drag FINGER to X Y over SECONDS\"");
      return std::nullopt;
    }
    if (!p.finger(w[1], s.finger) || !p.coord(w[3], s.point.x) || !p.coord(w[4], s.point.y) ||
        !p.seconds(w[6], s.seconds))
      return std::nullopt;
    s.kind = K::Drag;
    s.hasPoint = true;
  } else if (verb == "hold") {
    if (!need(3, "hold NAME SECONDS") || !p.seconds(w[2], s.seconds)) return std::nullopt;
    s.kind = K::Hold;
    s.name = w[1];
  } else if (verb == "key") {
    if (!need(2, "key NAME")) return std::nullopt;
    auto k = keyFromName(w[1]);
    if (!k) {
      p.fail("unknown key \"" + w[1] + "\"");
      return std::nullopt;
    }
    s.kind = K::KeyPress;
    s.key = *k;
  } else if (verb == "expect") {
    if (w.size() < 3) {
      p.fail("expected \"expect active|inactive|text|value|screen ...\"");
      return std::nullopt;
    }
    const std::string& what = w[1];
    s.name = w[2];
    if (what == "active" || what == "inactive") {
      if (!need(3, "expect active|inactive NAME")) return std::nullopt;
      s.kind = what == "active" ? K::ExpectActive : K::ExpectInactive;
    } else if (what == "text") {
      s.kind = K::ExpectText;
      // No exact word count here, since the text may hold blanks. With nothing after the name the
      // step expects an empty text.
      s.text = restAfter(line, 3);
    } else if (what == "value") {
      if (!need(4, "expect value NAME NUMBER")) return std::nullopt;
      auto f = text::parseFloat(w[3]);
      if (!f) {
        p.fail("bad number \"" + w[3] + "\"");
        return std::nullopt;
      }
      s.kind = K::ExpectValue;
      s.number = *f;
    } else if (what == "screen") {
      if (!need(3, "expect screen STATE")) return std::nullopt;
      // An empty list of screens turns this check off, and the name is then compared only when the
      // step runs.
      if (!screens.empty() && std::find(screens.begin(), screens.end(), s.name) == screens.end()) {
        std::string known;
        for (const std::string& screen : screens) known += (known.empty() ? "" : ", ") + screen;
        p.fail("unknown screen \"" + s.name + "\" (" + known + ")");
        return std::nullopt;
      }
      s.kind = K::ExpectScreen;
    } else {
      p.fail("unknown expectation \"" + what + "\" (active, inactive, text, value or screen)");
      return std::nullopt;
    }
  } else if (verb == "phone") {
    if (w.size() < 3) {
      p.fail("expected \"phone OBJECT METHOD [TEXT...]\"");
      return std::nullopt;
    }
    s.kind = K::Phone;
    s.name = w[1];
    s.method = w[2];
    s.text = restAfter(line, 3);
  } else {
    p.fail("unknown step \"" + verb + "\"");
    return std::nullopt;
  }
  return s;
}

// Stops at the first bad line and returns no partial script.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string* error,
                                              std::span<const std::string> screens) {
  InputScript script;
  int lineNumber = 0;
  for (const std::string& line : text::split(text, '\n')) {
    // Blank and comment lines count too, so the number in a message matches the line in the file.
    ++lineNumber;
    // A local string, so that a bad line is noticed even when the caller passed no error;
    // otherwise it would look like a blank one.
    std::string why;
    auto step = parseLine(line, lineNumber, &why, screens);
    if (!why.empty()) {
      if (error) *error = why;
      return std::nullopt;
    }
    if (step) script.m_steps.push_back(std::move(*step));
  }
  return script;
}

} // namespace engine
