#pragma once

#include <string>

#include <glm/glm.hpp>

// The autopilot's fingers. Everything goes through the engine's touch input, so the widgets,
// the movement stick and the look drag see exactly what a person's touches would make. Call
// at most one movement per finger per frame; main thread.
class Hand {
public:
  // A touch down and up on the widget; false when no such widget is active and clickable.
  bool tap(const std::string& widget);
  // Keeps a finger down on the widget until releaseButton (or another holdButton).
  bool holdButton(const std::string& widget);
  void releaseButton();
  bool holding(const std::string& widget) const;

  // Moves the look finger by `delta` pixels this frame. The finger is put down first (its first
  // frame turns nothing) and lifted and put down again before it would leave the look area,
  // which starts at `leftBound` (the movement stick's bound). True when the drag happened.
  bool look(glm::vec2 delta, float leftBound);
  void liftLook();
  void liftAll();

private:
  bool placeLook(float leftBound);

  int m_lookFinger = -1;
  glm::vec2 m_lookPosition{0.0f};
  int m_homeIndex = 0;
  int m_buttonFinger = -1;
  std::string m_button;
};
