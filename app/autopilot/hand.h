#pragma once

#include <string>

#include <glm/glm.hpp>

// The autopilot's fingers. Everything goes through the engine's touch input, so the widgets,
// the movement stick and the look drag see exactly what a person's touches would make. Call
// at most one movement per finger per frame; main thread.
class Hand {
public:
  // A touch down and up on the widget; false when no such widget is active and clickable. A
  // touch that ends in the movement stick's area lets the stick go, so the stick finger is
  // lifted first and put down again by the next push.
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

  // Pushes the movement stick `offset` pixels from where its finger landed. The finger is put
  // down first on a free spot of the stick's area, which lies left of `rightBound` and below
  // `topBound` (its first frame only places the stick). True when the push happened.
  bool push(glm::vec2 offset, float rightBound, float topBound);
  void liftStick();
  void liftAll();

private:
  bool placeLook(float leftBound);
  bool placeStick(float rightBound, float topBound);

  int m_lookFinger = -1;
  glm::vec2 m_lookPosition{0.0f};
  int m_homeIndex = 0;
  int m_stickFinger = -1;
  glm::vec2 m_stickHome{0.0f};
  int m_buttonFinger = -1;
  std::string m_button;
};
