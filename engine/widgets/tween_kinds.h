#pragma once

#include <glm/glm.hpp>

#include "engine/widgets/tween.h"

// The kinds of tween, one property each; they share everything but what they move.
namespace engine {

// The object's local position.
class TweenPosition : public Tween {
public:
  using Base = Tween;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec3 value() const;
  static void describe(ClassBuilder<TweenPosition>& b);

protected:
  void apply(float t) override;
};

// The object's local scale.
class TweenScale : public Tween {
public:
  using Base = Tween;
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};
  static void describe(ClassBuilder<TweenScale>& b);

protected:
  void apply(float t) override;
};

// The object's local rotation, as Euler angles in degrees interpolated per axis.
class TweenRotation : public Tween {
public:
  using Base = Tween;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  static void describe(ClassBuilder<TweenRotation>& b);

protected:
  void apply(float t) override;
};

// The alpha of the object's widget, or of its panel when it has no widget.
class TweenAlpha : public Tween {
public:
  using Base = Tween;
  float from = 1.0f;
  float to = 1.0f;
  static void describe(ClassBuilder<TweenAlpha>& b);

protected:
  void apply(float t) override;
};

// The colour of the object's widget.
class TweenColor : public Tween {
public:
  using Base = Tween;
  glm::vec4 from{1.0f};
  glm::vec4 to{1.0f};
  static void describe(ClassBuilder<TweenColor>& b);

protected:
  void apply(float t) override;
};

// A plain number for code to read or follow.
class TweenValue : public Tween {
public:
  using Base = Tween;
  float from = 0.0f;
  float to = 1.0f;
  EventListeners<float> onValue;
  float value() const { return m_value; }
  static void describe(ClassBuilder<TweenValue>& b);

protected:
  void apply(float t) override;

private:
  float m_value = 0.0f;
};

} // namespace engine
