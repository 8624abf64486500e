/*
 * Models playback as arithmetic on the world's unscaled clock. The main clip is a start time plus
 * the playing and paused flags, and one-shots are separate voices with their own start times;
 * whether something sounds is worked out from these on each query. Starts, pauses, resumes and
 * stops pass through record, which fills an event and hands it to AudioSystem.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Frame steps add up with rounding error; an end this close counts as reached.
constexpr double kEndEpsilon = 1e-6;

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

void FieldCodec<AudioRolloff>::read(AudioRolloff& out, const Value& v, LoadContext& ctx) {
  static constexpr const char* kNames[] = {"logarithmic", "linear", "custom"};
  // The index serves as both the accepted number and the enum value, so kNames must keep the
  // enum's order: "linear" and 1 both give Linear.
  for (int i = 0; i < 3; ++i)
    if (v.asString() == kNames[i] || (v.isNumber() && v.asInt() == i)) {
      out = static_cast<AudioRolloff>(i);
      return;
    }
  ctx.error("expected a roll-off (\"logarithmic\", \"linear\" or \"custom\")");
}

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::m_clip)
      .field("volume", &AudioSource::m_volume)
      .field("pitch", &AudioSource::m_pitch)
      .field("loop", &AudioSource::m_loop)
      .field("playOnCreate", &AudioSource::m_playOnCreate)
      .field("mute", &AudioSource::m_mute)
      .field("spatialBlend", &AudioSource::m_spatialBlend)
      .field("minDistance", &AudioSource::m_minDistance)
      .field("maxDistance", &AudioSource::m_maxDistance)
      .field("rolloff", &AudioSource::m_rolloff)
      .field("dopplerLevel", &AudioSource::m_dopplerLevel)
      .field("priority", &AudioSource::m_priority);
}

void AudioSource::awake() {
  if (!m_registered)
    if (auto* sys = AudioSystem::get()) {
      sys->add(*this);
      m_registered = true;
    }
}

void AudioSource::onEnable() {
  if (m_playOnCreate && m_clip) play();
}

void AudioSource::onDisable() {
  // A disabled or deactivated source falls silent, as if stopped.
  if (mainSounding() || m_paused || !m_oneShots.empty()) stop();
}

// The new clip is not started, and one-shots play on. The stop is recorded before the swap so that
// the log names the old clip.
void AudioSource::setClip(AudioClipRef clip) {
  if (clip == m_clip) return;
  if (mainSounding() || m_paused) {
    record(SoundEventKind::Stop, m_clip.get(), m_volume);
  }
  m_playing = m_paused = false;
  m_clip = std::move(clip);
}

std::string AudioSource::clipName() const {
  return m_clip ? m_clip->name : std::string();
}

// Not wrapped for loops, so it can exceed the clip's length. Started at 10, it reads 2.5 at 12.5;
// if paused there and resumed at 20, the start moves to 17.5, which gives 2.5 again.
double AudioSource::playhead() const {
  if (m_paused) return m_pausedHead;
  return m_playing ? now() - m_startedAt : 0.0;
}

// m_playing stays true after a clip runs out, so the length test is what ends it.
bool AudioSource::mainSounding() const {
  if (!m_playing || m_paused || !m_clip) return false;
  return m_loop || playhead() < m_clip->length - kEndEpsilon;
}

bool AudioSource::isPlaying() const {
  if (mainSounding()) return true;
  double t = now();
  for (auto& v : m_oneShots)
    if (t - v.startedAt < v.clip->length - kEndEpsilon) return true;
  return false;
}

float AudioSource::time() const {
  if (!m_clip || !(m_playing || m_paused)) return 0;
  double head = playhead();
  double len = m_clip->length;
  // Also keeps a zero length away from fmod. With length 2 and head 5, a loop reports 1 and a
  // single play 2.
  if (len <= 0) return 0;
  if (m_loop) head = std::fmod(head, len);
  return static_cast<float>(head < len ? head : len);
}

void AudioSource::setTime(float seconds) {
  if (seconds < 0) seconds = 0;
  if (m_paused)
    m_pausedHead = seconds;
  else if (m_playing)
    m_startedAt = now() - seconds;
  else
    m_pausedHead = seconds; // where the next resume starts; play() restarts from 0
}

void AudioSource::record(SoundEventKind kind, const AudioClip* clip, float volume) const {
  AudioSystem* sys = AudioSystem::get();
  if (!sys) return;
  const Clock& clock = World::get().clock();
  SoundEvent e;
  e.time = clock.time();
  e.unscaledTime = clock.unscaledTime();
  e.object = gameObject() ? gameObject()->path() : std::string();
  e.clip = clip ? clip->name : std::string();
  e.volume = volume;
  e.pitch = m_pitch;
  e.kind = kind;
  e.position = gameObject() ? gameObject()->transform().position() : glm::vec3(0.0f);
  e.muted = sys->masterMute() || m_mute;
  sys->record(std::move(e));
}

void AudioSource::startMain(SoundEventKind kind) {
  m_playing = true;
  m_paused = false;
  m_startedAt = now();
  record(kind, m_clip.get(), m_volume);
}

void AudioSource::play() {
  if (!m_clip) return;
  if (gameObject() && !isActiveAndEnabled()) {
    log::warning("AudioSource.play: the source on " + gameObject()->path() +
                 " is disabled or inactive");
    return;
  }
  // Resuming is logged as UnPause, not Play. A source already playing skips this and restarts from
  // 0 with a new Play event and no Stop.
  if (m_paused) {
    unPause();
    return;
  }
  startMain(SoundEventKind::Play);
}

void AudioSource::pause() {
  if (!mainSounding()) return;
  // The head must be read before m_paused is set, because playhead returns m_pausedHead once
  // paused.
  m_pausedHead = playhead();
  m_paused = true;
  record(SoundEventKind::Pause, m_clip.get(), m_volume);
}

void AudioSource::unPause() {
  if (!m_paused) return;
  m_paused = false;
  m_startedAt = now() - m_pausedHead;
  record(SoundEventKind::UnPause, m_clip.get(), m_volume);
}

void AudioSource::stop() {
  // Worked out before the state is cleared, so stopping a silent source logs nothing. The event
  // names the main clip even if only a one-shot was sounding.
  bool sounding = mainSounding() || m_paused || isPlaying();
  m_playing = m_paused = false;
  m_oneShots.clear();
  if (sounding) record(SoundEventKind::Stop, m_clip.get(), m_volume);
}

void AudioSource::playOneShot(AudioClipRef clip, float volumeScale) {
  if (!clip) {
    log::warning("AudioSource.playOneShot: no clip" +
                 (gameObject() ? " on " + gameObject()->path() : std::string()));
    return;
  }
  if (gameObject() && !isActiveAndEnabled()) {
    log::warning("AudioSource.playOneShot: the source on " + gameObject()->path() +
                 " is disabled or inactive");
    return;
  }
  // The voice holds its own reference to the clip and its own start, so pausing or changing the
  // main clip does not affect it.
  m_oneShots.push_back(Voice{clip, now()});
  record(SoundEventKind::OneShot, clip.get(), m_volume * volumeScale);
}

AudioSource* AudioSource::playClipAtPoint(AudioClipRef clip, glm::vec3 position, float volume) {
  if (!clip) {
    log::warning("AudioSource.playClipAtPoint: no clip");
    return nullptr;
  }
  GameObject* o = World::get().createObject("One shot audio");
  o->transform().setPosition(position);
  auto* s = o->add<AudioSource>();
  s->m_temporary = true;
  // Assigned after add(), so an onEnable run inside add() finds no clip and logs no Play;
  // startMain then logs the AtPoint. The position is set earlier because record reads it from the
  // transform.
  s->m_clip = std::move(clip);
  s->m_volume = volume;
  s->m_spatialBlend = 1;
  s->startMain(SoundEventKind::AtPoint);
  return s;
}

void AudioSource::prune() {
  // The test is the opposite of the one in isPlaying, so pruning only drops voices that already
  // count as ended.
  double t = now();
  std::erase_if(m_oneShots,
                [t](const Voice& v) { return t - v.startedAt >= v.clip->length - kEndEpsilon; });
}

} // namespace engine
