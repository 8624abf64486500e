/*
 * Maps keys to their lower-case names and back through one table, built on first use and indexed
 * by the enum's value.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

#include "engine/core/text.h"

namespace engine {

namespace {

constexpr int kCount = static_cast<int>(Key::Count);

const std::array<std::string, kCount>& names() {
  static const std::array<std::string, kCount> n = [] {
    std::array<std::string, kCount> a;
    a[static_cast<int>(Key::Unknown)] = "unknown";
    a[static_cast<int>(Key::Escape)] = "escape";
    a[static_cast<int>(Key::Return)] = "return";
    a[static_cast<int>(Key::Space)] = "space";
    a[static_cast<int>(Key::Backspace)] = "backspace";
    a[static_cast<int>(Key::Tab)] = "tab";
    a[static_cast<int>(Key::Up)] = "up";
    a[static_cast<int>(Key::Down)] = "down";
    a[static_cast<int>(Key::Left)] = "left";
    a[static_cast<int>(Key::Right)] = "right";
    // Relies on A to Z, and Alpha0 to Alpha9 below, being consecutive in the enum.
    for (int i = 0; i < 26; ++i) a[static_cast<int>(Key::A) + i] = std::string(1, char('a' + i));
    for (int i = 0; i < 10; ++i)
      a[static_cast<int>(Key::Alpha0) + i] = std::string(1, char('0' + i));
    return a;
  }();
  return n;
}

} // namespace

std::optional<Key> keyFromName(std::string_view name) {
  std::string lower = text::toLower(text::trimView(name));
  // Aliases are accepted on reading; keyName gives "escape" and "return".
  if (lower == "back") return Key::Escape;
  if (lower == "enter") return Key::Return;
  auto& n = names();
  // Starts at 1, so the word "unknown" is refused rather than read as a key.
  for (int i = 1; i < kCount; ++i)
    if (n[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) {
  int i = static_cast<int>(key);
  // Count and values outside the enum read as "unknown".
  if (i < 0 || i >= kCount) return names()[0];
  return names()[i];
}

} // namespace engine
