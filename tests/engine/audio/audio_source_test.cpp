/*
 * Checks when audio sources sound, fall silent and report events, without listening to any output.
 * The tests make a source in the fixture's world, start it, step the clock by frames and then
 * compare the source's state and the audio system's event log with the expected times. Clip
 * lengths run in unscaled time, so neither the time scale nor the pitch moves the end of a sound.
 * The log belongs to the audio system, which the sources share, and a world reset empties it.
 */
#include "engine/audio/audio_source.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// Length of one stepped frame; the expected times below are counted in these.
constexpr double kStep = 1.0 / 60.0;
// Absorbs the rounding that builds up when many frame times are summed.
constexpr double kTolerance = 1e-6;

class AudioSourceTest : public WorldTest {
protected:
  // Play-on-create is turned off so that a sound starts, and an event is logged, only where a test
  // asks for it.
  AudioSource* makeSource(const std::string& name = "Gun") {
    AudioSource* s = world().createObject(name)->add<AudioSource>();
    s->setPlayOnCreate(false);
    return s;
  }
  // Looks the system up on each call, so no pointer is held across a world reset.
  AudioSystem& audio() { return *AudioSystem::get(); }
  double realNow() { return world().clock().unscaledTime(); }
  // Steps frames until the source falls silent; returns the real time of that first frame.
  double stepUntilSilent(AudioSource& s, int maxFrames = 5000) {
    // The frame limit ends the loop for a source that never stops. 5000 frames are about 83
    // seconds, far past the clips used here, so the caller's time check then fails instead of the
    // test hanging.
    for (int i = 0; i < maxFrames && s.isPlaying(); ++i) world().stepFrames(1);
    return realNow();
  }
  // Made in memory, so no content folder is needed. At 60 frames a second this clip lasts 30
  // frames and the next one 120.
  AudioClipRef shot = AudioClip::make("m4shoot", 0.5);
  AudioClipRef music = AudioClip::make("menubg", 2.0);
};

TEST_F(AudioSourceTest, ASourceFallsSilentWhenItsClipLengthHasPassedInRealTime) {
  struct Case {
    double length;
    double timeScale;
    float pitch;
  };
  // The cases vary one influence after another: a stopped clock, slow motion with a matching
  // pitch, a raised pitch, and fast time. The length 0.51 is 30.6 frames, so that source must last
  // until the 31st frame rather than end on an exact boundary.
  for (auto [length, scale, pitch] : {Case{0.5, 1, 1}, Case{0.5, 0, 1}, Case{0.5, 0.25, 0.25f},
                                      Case{0.51, 1, 2}, Case{1.0, 3, 1}}) {
    SCOPED_TRACE("length " + std::to_string(length) + " scale " + std::to_string(scale));
    world().resetForTest();
    // Moves the clock off zero, so a play head measured from the start of the world instead of
    // from play() would show.
    world().stepFrames(2);
    world().clock().setTimeScale(scale);
    AudioSource* s = makeSource();
    s->setClip(AudioClip::make("clip", length));
    s->setPitch(pitch); // stored, does not stretch the clip
    double started = realNow();
    s->play();
    // Six frames are 0.1 seconds, well inside the shortest clip.
    world().stepFrames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), realNow() - started, 1e-5);
    double silentAt = stepUntilSilent(*s);
    // Together the two bounds pin the end to a single frame: this one is at or past the clip's end
    // and the one before it was not. For a length of 0.5 that is the 30th frame after play().
    EXPECT_GE(silentAt, started + length - kTolerance);
    EXPECT_LT(silentAt - kStep, started + length - kTolerance);
  }
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndItsTimeWraps) {
  AudioSource* s = makeSource();
  s->setClip(shot);
  s->setLoop(true);
  s->play();
  // The clip lasts 0.5 seconds, so 1.75 seconds are three full rounds and 0.25 of a fourth.
  world().advance(1.75);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25, 1e-4);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayHeadAndPlayOrUnPauseResume) {
  for (bool resumeWithPlay : {false, true}) {
    SCOPED_TRACE(resumeWithPlay ? "play()" : "unPause()");
    world().resetForTest();
    AudioSource* s = makeSource();
    s->setClip(music);
    double started = realNow();
    s->play();
    world().advance(0.5);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    world().advance(3.0); // longer than the clip: a paused clip does not run out
    EXPECT_NEAR(s->time(), 0.5, 1e-5);
    if (resumeWithPlay)
      s->play();
    else
      s->unPause();
    EXPECT_TRUE(s->isPlaying());
    double silentAt = stepUntilSilent(*s);
    // Of the 2.0 seconds, 0.5 were played before the pause and 1.5 remain after it, so silence
    // comes 5.0 seconds after the start, give or take the frame in which it is noticed.
    EXPECT_NEAR(silentAt, started + 0.5 + 3.0 + 1.5, kStep + kTolerance);
  }
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClipAndCountAsPlaying) {
  AudioSource* s = makeSource();
  s->setClip(music);
  s->setVolume(0.5f);
  s->playOneShot(shot, 0.4f);
  EXPECT_TRUE(s->isPlaying()); // busy while the one-shot sounds
  EXPECT_EQ(s->clipName(), "menubg");
  world().advance(0.5);
  // The 0.5 second one-shot is over and the main clip was never started, so nothing keeps the
  // source busy.
  EXPECT_FALSE(s->isPlaying());
  s->play();
  s->playOneShot(shot);
  s->playOneShot(shot);
  world().advance(1.0);
  // Both one-shots have ended after one second; the main clip, 2.0 seconds long, still sounds.
  EXPECT_TRUE(s->isPlaying());
  auto shots = audio().events(SoundEventKind::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  // The event holds the volume after scaling: source volume 0.5 times one-shot scale 0.4 gives
  // 0.2.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.2f);
  EXPECT_EQ(shots[0].clip, "m4shoot");
  s->stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointUsesATemporarySourceRemovedWhenItEnds) {
  world().stepFrames(1);
  AudioSource* s = AudioSource::playClipAtPoint(shot, {1, 2, 3}, 0.75f);
  ASSERT_NE(s, nullptr);
  GameObject* tmp = s->gameObject();
  EXPECT_EQ(tmp->name(), "One shot audio");
  EXPECT_EQ(tmp->transform().position(), glm::vec3(1, 2, 3));
  // The handle turns false once the object is destroyed, so it can be tested where the raw pointer
  // would dangle.
  Ref<GameObject> handle(tmp);
  auto events = audio().events(SoundEventKind::AtPoint);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].volume, 0.75f);
  EXPECT_EQ(events[0].position, glm::vec3(1, 2, 3));
  // Stops one frame before the clip's end; the single step that follows must then remove the
  // object.
  world().advance(0.5 - kStep);
  EXPECT_TRUE(handle);
  world().stepFrames(1);
  EXPECT_FALSE(handle);
  LogCapture log;
  // A null clip creates no source and leaves one warning.
  EXPECT_EQ(AudioSource::playClipAtPoint(nullptr, {}, 1), nullptr);
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(AudioSourceTest, TheRecorderLogsEveryEventWithItsDetails) {
  AudioSource* s = makeSource("Player/Weapon");
  world().stepFrames(3);
  s->setClip(music);
  s->setPitch(0.5f);
  s->setVolume(0.8f);
  s->play();
  world().stepFrames(1);
  s->pause();
  s->unPause();
  s->stop();
  s->stop(); // nothing sounding: not logged again
  s->setClip(nullptr);
  s->play(); // no clip: nothing
  auto& log = audio().events();
  std::vector<SoundEventKind> kinds;
  for (auto& e : log) kinds.push_back(e.kind);
  // Four entries for seven calls to play, pause, unPause, stop and setClip after the first play():
  // the repeated stop, the clip change in silence and the play without a clip add nothing.
  EXPECT_EQ(kinds, (std::vector<SoundEventKind>{SoundEventKind::Play, SoundEventKind::Pause,
                                                SoundEventKind::UnPause, SoundEventKind::Stop}));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].object, "Player/Weapon");
  EXPECT_EQ(log[0].clip, "menubg");
  EXPECT_FLOAT_EQ(log[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(log[0].pitch, 0.5f);
  // Play came after three frames, at 0.05 seconds, and the pause one frame later. The time scale
  // is left alone, so scaled and unscaled time agree.
  EXPECT_NEAR(log[0].time, 3 * kStep, kTolerance);
  EXPECT_NEAR(log[1].unscaledTime, 4 * kStep, kTolerance);
  EXPECT_EQ(soundEventKindName(SoundEventKind::OneShot), "one-shot");
}

TEST_F(AudioSourceTest, TheLogKeepsItsLatestEventsInOrderAndStaysBounded) {
  constexpr size_t kKept = AudioSystem::kKeptEvents;
  int logged = 0;
  // Records events up to a running total, going on from the previous call. Each clip name is the
  // event's serial number, so a lost or misplaced entry shows in the name.
  auto logUpTo = [&](size_t total) {
    for (; static_cast<size_t>(logged) < total; ++logged) {
      SoundEvent e;
      e.clip = std::to_string(logged);
      audio().record(std::move(e));
    }
  };
  // Until twice the kept count, nothing is dropped.
  logUpTo(2 * kKept);
  ASSERT_EQ(audio().events().size(), 2 * kKept);
  EXPECT_EQ(audio().events().front().clip, "0");
  // The totals are one past the limit, a whole multiple of the kept count, and a large number that
  // is no multiple.
  for (size_t total : {2 * kKept + 1, 3 * kKept, 10 * kKept + 7}) {
    SCOPED_TRACE(total);
    logUpTo(total);
    const auto& log = audio().events();
    // The size may lie anywhere between the kept count and twice that. The first entry's number
    // follows from it: with a total of 3 * kKept and 2 * kKept entries held, the log must begin at
    // number kKept.
    ASSERT_GE(log.size(), kKept);
    ASSERT_LE(log.size(), 2 * kKept);
    // The latest events, without a gap.
    for (size_t i = 0; i < log.size(); ++i)
      ASSERT_EQ(log[i].clip, std::to_string(total - log.size() + i));
  }
  audio().clearEvents();
  EXPECT_TRUE(audio().events().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingTheSourceSilencesIt) {
  AudioSource* s = makeSource();
  s->setClip(music);
  s->play();
  s->setClip(shot);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  s->gameObject()->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  // One stop comes from the clip change and one from hiding the object; setting the first clip on
  // a silent source logged none.
  EXPECT_EQ(audio().events(SoundEventKind::Stop).size(), 2u);

  LogCapture log;
  s->play(); // an inactive source refuses
  s->playOneShot(shot);
  EXPECT_FALSE(s->isPlaying());
  // One warning for play() and one for playOneShot().
  EXPECT_EQ(log.warnings().size(), 2u);
  s->gameObject()->setActive(true);
  // The object is active again, so now the disabled component alone must keep the source from
  // playing.
  s->setEnabled(false);
  s->play();
  EXPECT_FALSE(s->isPlaying());
  s->setEnabled(true);
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, MasterMuteMarksEventsButKeepsTiming) {
  audio().setMasterMute(true);
  AudioSource* s = makeSource();
  s->setClip(shot);
  s->play();
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(audio().events().size(), 1u);
  // Muting only marks the event; the source still plays and the entry is still logged.
  EXPECT_TRUE(audio().events()[0].muted);
  world().resetForTest();
  EXPECT_FALSE(AudioSystem::get()->masterMute()); // off by default
  EXPECT_TRUE(AudioSystem::get()->events().empty());
}

TEST_F(AudioSourceTest, TheListenerIsTheFirstEnabledOne) {
  EXPECT_EQ(audio().listener(), nullptr);
  // Created first but disabled, so the lookup must pass over it and not simply take the oldest
  // listener.
  auto* off = world().createObject("Camera0")->add<AudioListener>();
  off->setEnabled(false);
  auto* on = world().createObject("Main Camera")->add<AudioListener>();
  EXPECT_EQ(audio().listener(), on);
}

TEST_F(AudioSourceTest, AuthoredSourcesTakeClipsFromDescriptorsAndTheManifest) {
  ContentFolder folder;
  folder.project(R"({"scenes": ["UI2"]})");
  folder.scene("UI2", R"({"objects": []})");
  // This clip has a descriptor of its own, while the two in the manifest have none, so both ways
  // of finding a length are used.
  folder.write("resources/Audio/menubg.audio.json", R"({"length": 93.5})");
  folder.write("resources/Audio/audio-manifest.json",
               R"({"clips": [{"name": "shopbg", "length": 40}, {"name": "get", "length": 1.25}]})");
  // The three sources cover a clip from its own descriptor, one from the manifest and one written
  // inline. The second also sets both distances to 0, which must be kept as a value and not
  // replaced by a default.
  folder.templateFile("Music", R"({"object": {"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Audio/menubg", "loop": true, "volume": 0.6},
      {"type": "AudioSource", "clip": "Audio/get", "playOnCreate": false,
       "rolloff": "linear", "minDistance": 0, "maxDistance": 0, "spatialBlend": 1},
      {"type": "AudioSource", "clip": {"name": "inline", "length": 0.2}, "playOnCreate": false}]}})");
  // Two mistakes in one component: the bad clip must not hide the bad roll-off, so both errors are
  // expected below.
  folder.templateFile("Broken", R"({"object": {"name": "Broken", "components": [
      {"type": "AudioSource", "clip": "Audio/nothing", "rolloff": "steep"}]}})");
  world().scenes().setContent(folder.open());

  EXPECT_DOUBLE_EQ(AudioClip::load("Audio/shopbg")->length, 40.0);
  GameObject* m = world().instantiate(world().content()->loadTemplate("Music"));
  ASSERT_NE(m, nullptr);
  auto sources = m->getAll<AudioSource>();
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_TRUE(sources[0]->isPlaying()); // plays on creation
  EXPECT_EQ(sources[0]->clip()->length, 93.5);
  EXPECT_EQ(sources[0]->clip()->path, "Audio/menubg");
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.6f);
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_EQ(sources[1]->clipName(), "get");
  EXPECT_EQ(sources[1]->rolloff(), AudioRolloff::Linear);
  EXPECT_FLOAT_EQ(sources[1]->maxDistance(), 0.0f);
  EXPECT_FLOAT_EQ(sources[1]->spatialBlend(), 1.0f);
  EXPECT_EQ(sources[2]->clipName(), "inline");

  LogCapture log;
  world().instantiate(world().content()->loadTemplate("Broken"));
  EXPECT_TRUE(log.contains(log::Level::Error, "unknown audio clip \"Audio/nothing\""));
  EXPECT_TRUE(log.contains(log::Level::Error, "expected a roll-off"));
}

TEST_F(AudioSourceTest, TheTraceShowsSoundsAndAnimationEventsWithTheirTimes) {
  world().setTrace(true);
  auto clip = AnimationClip::make("shot", 0.25, WrapMode::Once);
  // The event sits exactly at the end of a clip that plays once, so it must still fire in the
  // frame that finishes the clip.
  clip->events = {{0.25, "Nothing", {}}};
  GameObject* o = world().createObject("Rifle");
  auto* a = o->add<Animation>();
  a->addClip(clip);
  auto* s = o->add<AudioSource>();
  s->setClip(shot);
  LogCapture log;
  world().stepFrames(1);
  s->play();
  a->play("shot");
  world().advance(0.3);
  // One frame ran before play(), hence 1/60. The animation event follows 0.25 seconds later, at
  // about 0.2667.
  EXPECT_TRUE(log.contains(log::Level::Info, "sound play \"m4shoot\" at 0.016666668"));
  EXPECT_TRUE(log.contains(log::Level::Info, "animation event Nothing at 0.26666668"));
}

} // namespace
} // namespace engine::testing
