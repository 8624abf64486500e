#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_event.h"
#include "engine/scene/component.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear, Custom };

// "logarithmic", "linear", "custom", or the number.
template <> struct FieldCodec<AudioRolloff> {
  static void read(AudioRolloff& out, const Value& v, LoadContext& ctx);
};

// A sound player on an object; an object may carry several. Nothing is heard: what counts is
// when a clip starts and ends. `isPlaying` follows the clip's length in unscaled time, so a
// paused game (time scale 0) does not hold sounds back; a looping clip plays until stopped.
// Pitch is stored and logged but does not change how long a clip plays. Every start, one-shot,
// pause, resume and stop goes into the sound log (AudioSystem).
//
// Authored fields: "clip", "volume" (1), "pitch" (1), "loop" (false), "playOnCreate" (true:
// the clip starts when the source is enabled), "mute", "spatialBlend" (0 flat .. 1 3-D),
// "minDistance" (1), "maxDistance" (500), "rolloff" ("logarithmic", "linear", "custom"),
// "dopplerLevel" (1), "priority" (128).
// Main thread only.
class AudioSource : public Component {
public:
  static void describe(ClassBuilder<AudioSource>& c);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  const AudioClipRef& clip() const { return m_clip; }
  // A different clip stops the main clip (logged as a stop when it was sounding).
  void setClip(AudioClipRef clip);
  // "" when there is none.
  std::string clipName() const;

  // From the start, or from where pause() left it. Nothing without a clip; a disabled source or
  // one on an inactive object refuses with a warning.
  void play();
  void pause();
  void unPause();
  // Ends the main clip and every one-shot.
  void stop();
  // The main clip or a one-shot is sounding (not paused, length not yet elapsed).
  bool isPlaying() const;
  bool isPaused() const { return m_paused; }
  // Play-head of the main clip in seconds (wrapped for loops).
  float time() const;
  void setTime(float seconds);

  // Layers a clip over whatever plays, at volume × volumeScale; the main clip is untouched.
  void playOneShot(AudioClipRef clip, float volumeScale = 1.0f);
  // Plays a clip at a world position on a temporary object named "One shot audio", removed
  // when the clip ends. Returns the temporary source (null without a clip).
  static AudioSource* playClipAtPoint(AudioClipRef clip, glm::vec3 position, float volume = 1.0f);

  float volume() const { return m_volume; }
  void setVolume(float v) { m_volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float pitch() const { return m_pitch; }
  void setPitch(float p) { m_pitch = p; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  bool playOnCreate() const { return m_playOnCreate; }
  void setPlayOnCreate(bool on) { m_playOnCreate = on; }
  bool mute() const { return m_mute; }
  void setMute(bool mute) { m_mute = mute; }

  // 3-D settings, stored for the game to read back.
  float spatialBlend() const { return m_spatialBlend; }
  void setSpatialBlend(float b) { m_spatialBlend = b; }
  float minDistance() const { return m_minDistance; }
  void setMinDistance(float d) { m_minDistance = d; }
  float maxDistance() const { return m_maxDistance; }
  void setMaxDistance(float d) { m_maxDistance = d; }
  AudioRolloff rolloff() const { return m_rolloff; }
  void setRolloff(AudioRolloff r) { m_rolloff = r; }
  float dopplerLevel() const { return m_dopplerLevel; }
  void setDopplerLevel(float d) { m_dopplerLevel = d; }
  int priority() const { return m_priority; }
  void setPriority(int p) { m_priority = p; }

  // Made by playClipAtPoint; the audio step removes its object once it is silent.
  bool isTemporary() const { return m_temporary; }
  // Drops one-shots that have ended (the audio step).
  void prune();

private:
  struct Voice {
    AudioClipRef clip;
    double startedAt = 0; // unscaled
  };

  void startMain(SoundEventKind kind);
  bool mainSounding() const;
  double playhead() const;
  void record(SoundEventKind kind, const AudioClip* clip, float volume) const;

  AudioClipRef m_clip;
  float m_volume = 1;
  float m_pitch = 1;
  bool m_loop = false;
  bool m_playOnCreate = true;
  bool m_mute = false;
  float m_spatialBlend = 0;
  float m_minDistance = 1;
  float m_maxDistance = 500;
  AudioRolloff m_rolloff = AudioRolloff::Logarithmic;
  float m_dopplerLevel = 1;
  int m_priority = 128;

  bool m_playing = false; // main clip started and not stopped (may have run out)
  bool m_paused = false;
  double m_startedAt = 0;  // unscaled time of play-head 0
  double m_pausedHead = 0; // play-head while paused
  std::vector<Voice> m_oneShots;
  bool m_temporary = false;
  bool m_registered = false;
};

} // namespace engine
