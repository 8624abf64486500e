#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class Animation;

// The play state of one clip on one animation component: time, speed, weight, layer and wrap
// mode. Owned by its Animation; valid until the clip is removed or the component destroyed.
// Main thread only.
class AnimationState {
public:
  AnimationState(Animation& owner, AnimationClipRef clip, std::string name);

  const std::string& name() const { return m_name; }
  const AnimationClip& clip() const { return *m_clip; }
  const AnimationClipRef& clipRef() const { return m_clip; }
  float length() const { return static_cast<float>(m_clip->length); }

  // Seconds into the clip; loops and ping-pong count on past the length.
  float time() const { return static_cast<float>(m_time); }
  double preciseTime() const { return m_time; }
  void setTime(float seconds);
  // time / length (0 for an empty clip); 1 is the end.
  float normalizedTime() const;
  void setNormalizedTime(float t);

  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }
  float weight() const { return m_weight; }
  void setWeight(float weight);
  int layer() const { return m_layer; }
  void setLayer(int layer) { m_layer = layer; }
  // The state's own mode; Default follows the component's mode.
  WrapMode wrapMode() const { return m_wrapMode; }
  void setWrapMode(WrapMode mode) { m_wrapMode = mode; }
  // The mode that applies now.
  WrapMode effectiveWrapMode() const;

  // Playing; a state that is being faded out still counts until its weight reaches 0.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);

private:
  friend class Animation;

  Animation& m_owner;
  AnimationClipRef m_clip;
  std::string m_name;
  double m_time = 0;
  float m_speed = 1;
  float m_weight = 0;
  int m_layer = 0;
  WrapMode m_wrapMode;
  bool m_enabled = false;
  bool m_fading = false;
  float m_fadeTarget = 0;
  float m_fadeRate = 0;
  bool m_stopWhenFaded = false;
  bool m_eventsFromStart = true; // an event at the current time still fires on the next step
  int64_t m_holdFrame = -1;      // started this frame before the animation step: no advance yet
  int64_t m_fadeHoldFrame = -1;
};

} // namespace engine
