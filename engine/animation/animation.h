#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/scene/component.h"

namespace engine {

// Which clips a play or cross-fade stops: those of the same layer, or all of them.
enum class PlayMode { StopSameLayer, StopAll };

// Clip animation of one object: named clips with their play states, played, cross-faded and
// blended by name. Nothing is drawn; what matters is time: clips advance by scaled frame time in
// the frame's animation step (see engine/scene/world.h), a Once clip stops exactly at its length
// and then counts as not playing, a Loop clip never ends, PingPong runs back and forth, and
// ClampForever holds its last time while still playing. Events of a clip call a method by name
// on the object as a message when the clip's time passes them. A clip started before the
// animation step of a frame begins to advance in the next frame, so that its time always equals
// the game time since it was started.
//
// Authored fields: "clips" (list of clip paths or inline clips), "clip" (default clip name),
// "playAutomatically" (true: the default clip plays when the component is enabled), "wrapMode"
// (the component's mode: "default", "once", "loop", "pingPong" or "clampForever").
// Main thread only. The component owns its states.
class Animation : public Component {
public:
  static void describe(ClassBuilder<Animation>& c);

  void awake() override;
  void onEnable() override;

  // --- clips ---
  // Adds or replaces the state of that name (the clip's own name when empty).
  AnimationState* addClip(AnimationClipRef clip, std::string name = "");
  void removeClip(const std::string& name);
  int clipCount() const;
  AnimationState* state(std::string_view name);
  AnimationState* operator[](std::string_view name) { return state(name); }
  std::vector<AnimationState*> states();
  // The clip's length in seconds; 0 and an error line when there is no such clip.
  float clipLength(std::string_view name);

  // --- playing ---
  // The default clip; false when there is none.
  bool play(PlayMode mode = PlayMode::StopSameLayer);
  // Stops the other clips (of the layer, or all) at once; a clip already playing is not rewound.
  // False (and an error line) for an unknown clip.
  bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip in and the others (of the layer, or all) out over `fade` seconds; the others
  // stop once faded out. A fade of 0 or less switches at once.
  bool crossFade(std::string_view name, float fade = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip's weight towards `targetWeight` without touching the others.
  bool blend(std::string_view name, float targetWeight = 1.0f, float fade = 0.3f);
  void stop();
  void stop(std::string_view name);
  void rewind();
  void rewind(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;

  // --- settings ---
  WrapMode wrapMode() const { return m_wrapMode; }
  void setWrapMode(WrapMode mode) { m_wrapMode = mode; }
  const std::string& defaultClip() const { return m_defaultClip; }
  void setDefaultClip(std::string name) { m_defaultClip = std::move(name); }
  bool playAutomatically() const { return m_playAutomatically; }
  void setPlayAutomatically(bool on) { m_playAutomatically = on; }

  // The animation step: advances every playing clip by `dt` scaled seconds.
  void advance(double dt);

private:
  friend class AnimationState;

  void ensureStates();
  void stopState(AnimationState& s);
  void startState(AnimationState& s);
  void advanceState(AnimationState& s, double dt, int64_t frame);
  void fireEvents(AnimationState& s, double from, double to, bool includeStart);
  void applyCurves(AnimationState& s);
  int64_t holdFrame() const;
  AnimationState* find(std::string_view name) const;
  AnimationState* findOrLog(std::string_view name, const char* op);

  std::vector<AnimationClipRef> m_clips; // authored
  std::string m_defaultClip;
  bool m_playAutomatically = true;
  WrapMode m_wrapMode = WrapMode::Default;

  std::vector<std::unique_ptr<AnimationState>> m_states;
  // States removed or replaced by an event while advancing; freed when the step is over.
  std::vector<std::unique_ptr<AnimationState>> m_retired;
  bool m_advancing = false;
  // The states as a step began, kept between frames so that a step allocates nothing.
  std::vector<AnimationState*> m_snapshot;
  // Counts additions, replacements and removals of states, so that a step can tell in one
  // comparison that its snapshot is still the list.
  uint64_t m_statesVersion = 0;
  bool m_statesBuilt = false;
  bool m_registered = false;
};

} // namespace engine
