/*
 * Keeps the sound log and, in each audio step, tidies the registered sources. Sources register
 * through add and send their events to record; audio then drops dead references, prunes ended
 * one-shots and destroys the objects of temporary sources that have gone silent.
 */
#include "engine/audio/audio_system.h"

#include <cstddef>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

std::string_view soundEventKindName(SoundEventKind kind) {
  switch (kind) {
  case SoundEventKind::Play:
    return "play";
  case SoundEventKind::OneShot:
    return "one-shot";
  case SoundEventKind::AtPoint:
    return "at-point";
  case SoundEventKind::Pause:
    return "pause";
  case SoundEventKind::UnPause:
    return "unpause";
  case SoundEventKind::Stop:
    return "stop";
  }
  return "?";
}

AudioSystem* AudioSystem::get() {
  return World::get().system<AudioSystem>();
}

void AudioSystem::add(AudioSource& source) {
  m_sources.emplace_back(&source);
}

std::vector<SoundEvent> AudioSystem::events(SoundEventKind kind) const {
  std::vector<SoundEvent> out;
  for (auto& e : m_events)
    if (e.kind == kind) out.push_back(e);
  return out;
}

// Once 512 events are held, the oldest 256 go and the new one makes 257. Tracing comes first
// because the event is moved into the log at the end.
void AudioSystem::record(SoundEvent event) {
  if (World::get().trace())
    log::trace("sound " + std::string(soundEventKindName(event.kind)) + " \"" + event.clip +
               "\" at " + text::formatFloat(static_cast<float>(event.time)) + " (real " +
               text::formatFloat(static_cast<float>(event.unscaledTime)) + ") -> " + event.object +
               " volume " + text::formatFloat(event.volume) + " pitch " +
               text::formatFloat(event.pitch) + (event.muted ? " muted" : ""));
  // Dropping the older half at once keeps the cost per event constant.
  if (m_events.size() >= 2 * kKeptEvents)
    m_events.erase(m_events.begin(), m_events.end() - static_cast<std::ptrdiff_t>(kKeptEvents));
  m_events.push_back(std::move(event));
}

AudioListener* AudioSystem::listener() const {
  for (auto* l : World::get().findAll<AudioListener>())
    if (l->enabled()) return l;
  return nullptr;
}

void AudioSystem::audio() {
  std::erase_if(m_sources, [](const Ref<AudioSource>& s) { return !s; });
  m_stepSources.assign(m_sources.begin(), m_sources.end());
  for (auto& s : m_stepSources) {
    // Tested again for each source, because destroying an earlier object may have emptied this
    // reference.
    if (!s) continue;
    s->prune();
    // isPlaying is false while the main clip is paused, so a paused temporary source with no
    // one-shot sounding is removed too.
    if (s->isTemporary() && !s->isPlaying() && s->gameObject())
      World::get().destroy(s->gameObject());
  }
  m_stepSources.clear();
}

void AudioSystem::reset() {
  m_sources.clear();
  m_stepSources.clear();
  m_events.clear();
  m_masterMute = false;
}

} // namespace engine
