#pragma once

#include <vector>

#include "engine/audio/sound_event.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {

class AudioSource;
class AudioListener;

// The sound side of the frame: keeps the sound log, the master mute, and in the frame's audio
// step removes the temporary sources of playClipAtPoint once they fall silent. With the world's
// trace on, each logged event is also written to the debug log. Owned by the world; main thread
// only.
class AudioSystem : public System {
public:
  // The world's instance (null before the first reset).
  static AudioSystem* get();

  void add(AudioSource& source);

  // The log keeps at least this many of the latest events and at most twice as many, so that
  // a process playing mission after mission does not grow with it.
  static constexpr size_t kKeptEvents = 256;

  // The logged events since the last reset or clearEvents(), in order: all of them, or once
  // more than 2 x kKeptEvents were logged, the latest ones (at least kKeptEvents).
  const std::vector<SoundEvent>& events() const { return m_events; }
  std::vector<SoundEvent> events(SoundEventKind kind) const;
  void clearEvents() { m_events.clear(); }
  void record(SoundEvent event);

  // Off by default; sounds still start and end, and their log entries say they were muted.
  bool masterMute() const { return m_masterMute; }
  void setMasterMute(bool mute) { m_masterMute = mute; }

  // The first enabled listener on an active object, if any.
  AudioListener* listener() const;

  void audio() override;
  void reset() override;

private:
  std::vector<Ref<AudioSource>> m_sources;
  // The sources as they were when the bookkeeping began (it may destroy some); kept between
  // frames so that a steady frame allocates nothing.
  std::vector<Ref<AudioSource>> m_stepSources;
  std::vector<SoundEvent> m_events;
  bool m_masterMute = false;
};

} // namespace engine
