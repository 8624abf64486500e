#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keys the game and the test scripts use. The phone's back key arrives as Escape.
enum class Key {
  Unknown,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// Lower-case names: "escape" (also "back"), "return" (also "enter"), "space", "backspace",
// "tab", "up", "down", "left", "right", "a" to "z", "0" to "9". Any letter case is accepted.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

} // namespace engine
