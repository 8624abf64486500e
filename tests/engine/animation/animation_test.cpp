/*
 * Plays clips on objects in a test world and checks when they advance, blend, fire events and
 * stop, measured in game time. A probe component on the animated object receives the clip events
 * and records their time in an event list the world fixture shares, which the tests read back
 * after stepping frames. Clips are added first, then played, then the world is stepped, because
 * neither time nor events move between steps. Expected times are worked out from the moment play
 * was called, to within a millionth of a second, so an end or event that comes a frame early or
 * late fails. The last test loads clips from authored files instead of building them in code.
 */
#include "engine/animation/animation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/scene/world.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// The frame length the timing checks count on: 30 frames make 0.5 s.
constexpr double kStep = 1.0 / 60.0;
constexpr double kTolerance = 1e-6;

// Receives clip events and writes "<method>@<game time>" lines into the shared event list.
class ClipEventProbe : public Component {
public:
  // Target of the curve test, which reaches it through the registered field name rather than this
  // member.
  float rate = 0;
  void hit() { put("Hit"); }
  void hitInt(int n) { put("HitInt(" + std::to_string(n) + ")"); }
  // Records first and destroys second, so the event is in the list whatever happens to the object
  // afterwards.
  void die() {
    put("Die");
    World::get().destroy(gameObject());
  }
  // The name is taken by value, so the string stays valid here even if removing the clip frees the
  // event that carried it.
  void dropClip(std::string name) {
    put("Drop");
    gameObject()->get<Animation>()->removeClip(name);
  }
  // Adds a clip under a name that is already in use, which replaces the old one. The new clip has
  // no events and is not started here, so it can neither record a hit nor count as playing.
  void swapClip(std::string name) {
    put("Swap");
    gameObject()->get<Animation>()->addClip(AnimationClip::make(name, 1, WrapMode::Loop));
  }
  // Clips address these methods by the registered strings. The recorded words differ for two of
  // them: DropClip writes "Drop" and SwapClip writes "Swap", the first four letters of the method
  // name, which one test relies on.
  static void describe(ClassBuilder<ClipEventProbe>& c) {
    c.method("Hit", &ClipEventProbe::hit)
        .method("DropClip", &ClipEventProbe::dropClip)
        .method("SwapClip", &ClipEventProbe::swapClip)
        .method("HitInt", &ClipEventProbe::hitInt)
        .method("Die", &ClipEventProbe::die)
        .field("rate", &ClipEventProbe::rate);
  }

private:
  // std::to_string prints six decimals, so a time read back is off by at most 0.0000005, which
  // stays under kTolerance.
  void put(const std::string& what) {
    record(what + "@" + std::to_string(World::get().clock().time()));
  }
};
// Registers the type under the name that curves and templates use to find it. Being a
// namespace-scope constant, it is set up before the tests run.
const bool kProbeRegistered = registerComponent<ClipEventProbe>("ClipEventProbe");

// Game times at which the probe saw `method`.
std::vector<double> eventTimes(const std::string& method) {
  std::vector<double> out;
  for (auto& e : eventsStartingWith(method + "@"))
    out.push_back(std::stod(e.substr(method.size() + 1)));
  return out;
}

class AnimationTest : public WorldTest {
protected:
  // Puts the probe on the same object as the Animation so that clip events find a receiver. Each
  // call overwrites m_probe, so with two animated objects it points at the probe of the newer one.
  Animation* makeAnimated(const std::string& name = "Model") {
    GameObject* o = world().createObject(name);
    m_probe = o->add<ClipEventProbe>();
    return o->add<Animation>();
  }
  double now() { return world().clock().time(); }
  // Steps frames until the clip stops; returns the game time of the first frame it was stopped.
  double stepUntilStopped(Animation& a, const std::string& clip, int maxFrames = 2000) {
    // The frame limit keeps a clip that does not stop from hanging the test. The time is returned
    // in that case too, about 33 s later, and then fails the caller's check on the end time.
    for (int i = 0; i < maxFrames && a.isPlaying(clip); ++i) world().stepFrames(1);
    return now();
  }
  ClipEventProbe* m_probe = nullptr;
};

// Mixes lengths that fall on a frame with one that falls between two. 0.5 s is exactly 30 frames,
// while 0.51 s is 30.6 frames, so that clip has to stop at frame 31, at about 0.5167 s.
TEST_F(AnimationTest, OnceClipStopsInTheFirstFrameAtOrPastItsLength) {
  struct Case {
    double length;
    bool fromUpdate; // started inside a frame, before the animation step
  };
  for (auto [length, fromUpdate] : {Case{0.5, false}, Case{0.5, true}, Case{1.0, true},
                                    Case{0.51, false}, Case{0.25, true}, Case{1.0 / 3.0, false}}) {
    SCOPED_TRACE("length " + std::to_string(length) + (fromUpdate ? " from update" : ""));
    // Gives each case a fresh world, so the object and the update callback of the case before do
    // not run along.
    world().resetForTest();
    Animation* a = makeAnimated();
    a->addClip(AnimationClip::make("fire", length, WrapMode::Once));
    // Moves the clock off zero before the start time is taken, because the update callback below
    // reads started == 0 as "not started yet".
    world().stepFrames(3);
    double started = 0;
    if (fromUpdate) {
      auto* r = a->gameObject()->add<Recorder>();
      // Captures locals of this loop pass by reference, so frames may be stepped only while the
      // pass lasts. The guard makes play run once although the callback runs in each frame.
      r->on("update", [&, r] {
        if (started == 0) {
          started = now();
          a->play("fire");
        }
        (void)r;
      });
      world().stepFrames(1);
    } else {
      started = now();
      ASSERT_TRUE(a->play("fire"));
    }
    // The clip's time is the game time since it was started.
    world().stepFrames(6);
    // Six frames are 0.1 s, less than the shortest length of 0.25 s, so each case must still be
    // playing here.
    ASSERT_TRUE(a->isPlaying("fire"));
    // For a clip started from update this also shows that the frame it was started in is not
    // counted: it has to read 0.1 s after six more frames, not seven steps.
    EXPECT_NEAR(a->state("fire")->time(), now() - started, 1e-5);
    EXPECT_NEAR(a->state("fire")->normalizedTime(), (now() - started) / length, 1e-4);

    double stoppedAt = stepUntilStopped(*a, "fire");
    // Together the two bounds allow one frame only: the stop is at or past the length, and the
    // frame before it was still short of it. The tolerance is taken off both sides so that a frame
    // landing on the length counts as reaching it despite rounding.
    EXPECT_GE(stoppedAt, started + length - kTolerance);
    EXPECT_LT(stoppedAt - kStep, started + length - kTolerance); // not a frame late
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->state("fire")->time(), 0.0f); // stopping rewinds
  }
}

// Each clip gets its own layer, since playing one would otherwise stop the others on the same
// layer.
TEST_F(AnimationTest, WrapModesDecideWhatHappensPastTheEnd) {
  Animation* a = makeAnimated();
  a->addClip(AnimationClip::make("loop", 0.5, WrapMode::Loop));
  a->addClip(AnimationClip::make("ping", 0.5, WrapMode::PingPong))->setLayer(1);
  a->addClip(AnimationClip::make("clamp", 0.5, WrapMode::ClampForever))->setLayer(2);
  // Made without a wrap mode, so it follows the component's mode while it plays: it loops as long
  // as that is Loop and ends after the switch back to Default below.
  a->addClip(AnimationClip::make("inherit", 0.5))->setLayer(3);
  a->setWrapMode(WrapMode::Loop); // clips without their own mode loop too
  for (auto* name : {"loop", "ping", "clamp", "inherit"}) a->play(name);
  // Four times the length of each clip, so the looping clip must read 2.0 / 0.5 = 4 while the
  // clamped one stays at 0.5.
  world().advance(2.0);
  EXPECT_TRUE(a->isPlaying("loop"));
  EXPECT_NEAR(a->state("loop")->normalizedTime(), 4.0, 1e-4); // time runs on past the length
  EXPECT_TRUE(a->isPlaying("ping"));
  EXPECT_TRUE(a->isPlaying("clamp"));
  EXPECT_FLOAT_EQ(a->state("clamp")->time(), 0.5f);
  EXPECT_TRUE(a->isPlaying("inherit"));

  a->setWrapMode(WrapMode::Default); // back to once: the clip ends at its next step
  world().stepFrames(1);
  EXPECT_FALSE(a->isPlaying("inherit"));
}

// Playing a clip stops the ones on its own layer by default, and StopAll extends that to the other
// layers. Playing a clip that already runs leaves its time alone.
TEST_F(AnimationTest, PlayStopsTheOthersOfTheLayerAndDoesNotRewind) {
  Animation* a = makeAnimated();
  a->addClip(AnimationClip::make("idle", 2, WrapMode::Loop));
  a->addClip(AnimationClip::make("walk", 2, WrapMode::Loop));
  a->addClip(AnimationClip::make("arms", 2, WrapMode::Loop))->setLayer(1);
  a->play("idle");
  a->play("arms");
  world().stepFrames(12);
  a->play("walk");
  EXPECT_FALSE(a->isPlaying("idle"));
  EXPECT_TRUE(a->isPlaying("arms")); // another layer
  world().stepFrames(6);
  a->play("walk");
  // Six frames at 1/60 s since walk was first played. A second play that rewound the clip would
  // leave 0 here.
  EXPECT_NEAR(a->state("walk")->time(), 0.1, 1e-5);
  a->play("idle", PlayMode::StopAll);
  EXPECT_FALSE(a->isPlaying("arms"));
  EXPECT_FALSE(a->isPlaying("walk"));

  a->rewind("idle");
  EXPECT_EQ(a->state("idle")->time(), 0.0f);
  a->stop();
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, CrossFadeFadesTheOthersOutOverExactlyTheFadeTime) {
  Animation* a = makeAnimated();
  a->addClip(AnimationClip::make("walk", 1, WrapMode::Loop));
  a->addClip(AnimationClip::make("idle", 1, WrapMode::Loop));
  a->play("walk");
  world().stepFrames(5);
  double started = now();
  // The target counts as playing at once but starts at weight 0, so the pose does not jump when
  // the fade begins.
  ASSERT_TRUE(a->crossFade("idle", 0.3f));
  EXPECT_TRUE(a->isPlaying("idle"));
  EXPECT_EQ(a->state("idle")->weight(), 0.0f);
  // The fade lasts 18 frames, so after 9 both weights are 9 / 18. The old clip stops at the
  // eighteenth.
  world().stepFrames(9); // 0.15 s: half way
  EXPECT_NEAR(a->state("idle")->weight(), 0.5f, 1e-4);
  EXPECT_NEAR(a->state("walk")->weight(), 0.5f, 1e-4);
  double stoppedAt = stepUntilStopped(*a, "walk");
  EXPECT_NEAR(stoppedAt, started + 0.3, kTolerance);
  EXPECT_FLOAT_EQ(a->state("idle")->weight(), 1.0f);
  EXPECT_TRUE(a->isPlaying("idle"));

  // A fade of 0 switches at once.
  a->crossFade("walk", 0);
  EXPECT_FALSE(a->isPlaying("idle"));
  EXPECT_FLOAT_EQ(a->state("walk")->weight(), 1.0f);
}

// A script may ask for the same fade in each frame. If a repeated call restarted the fade, the
// weight would never reach 1 and walk would go on playing.
TEST_F(AnimationTest, ACrossFadeAskedEveryFrameStillEndsAfterItsFadeTime) {
  Animation* a = makeAnimated();
  a->addClip(AnimationClip::make("walk", 1, WrapMode::Loop));
  a->addClip(AnimationClip::make("idle", 1, WrapMode::Loop));
  a->play("walk");
  world().stepFrames(5);
  double started = now();
  // The two-second limit ends the loop even if the fade never finishes; the time check below then
  // fails.
  while (a->isPlaying("walk") && now() < started + 2) {
    a->crossFade("idle", 0.3f);
    world().stepFrames(1);
  }
  EXPECT_NEAR(now(), started + 0.3, kTolerance);
  EXPECT_FLOAT_EQ(a->state("idle")->weight(), 1.0f);
}

// The fade runs inside the clip's own time and does not delay its end: of the 48 frames of 0.8 s,
// the first 18 also blend.
TEST_F(AnimationTest, CrossFadeToAOnceClipEndsAtItsLength) {
  Animation* a = makeAnimated();
  a->addClip(AnimationClip::make("walk", 1, WrapMode::Loop));
  a->addClip(AnimationClip::make("attack", 0.8, WrapMode::Once));
  a->play("walk");
  world().stepFrames(3);
  double started = now();
  a->crossFade("attack", 0.3f);
  double stoppedAt = stepUntilStopped(*a, "attack");
  EXPECT_NEAR(stoppedAt, started + 0.8, kTolerance);
  EXPECT_FALSE(a->isPlaying()); // the walk faded out long before
}

TEST_F(AnimationTest, EventsFireWhenTheClipTimePassesThem) {
  auto clip = AnimationClip::make("reload", 1.0, WrapMode::Once);
  // The third value is the argument handed to the method: empty braces for none, an int for
  // HitInt. Times are seconds into the clip.
  clip->events = {{0.0, "Hit", {}}, {0.5, "HitInt", 7}, {1.0, "Hit", {}}};
  auto loop = AnimationClip::make("swing", 0.5, WrapMode::Loop);
  loop->events = {{0.25, "HitInt", 1}};

  Animation* a = makeAnimated();
  a->addClip(clip);
  world().stepFrames(2);
  double started = now();
  a->play("reload");
  // Runs 0.2 s past the end so that an event fired twice around the stop would show up in the
  // counts.
  world().advance(1.2);
  // An event at 0 fires at the first step; one at the length fires in the frame the clip ends.
  auto hits = eventTimes("Hit");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0], started + kStep, kTolerance);
  EXPECT_NEAR(hits[1], started + 1.0, kTolerance);
  auto ints = eventsStartingWith("HitInt(7)@");
  ASSERT_EQ(ints.size(), 1u);
  // The prefix "HitInt(7)@" is ten characters long, so the time starts at index 10.
  EXPECT_NEAR(std::stod(ints[0].substr(10)), started + 0.5, kTolerance);

  // Drops what the first clip recorded so that the counts below belong to the looping clip.
  events().clear();
  a->addClip(loop);
  started = now();
  a->play("swing");
  // In 1.3 s the event at 0.25 of a 0.5 s loop is passed at 0.25, 0.75 and 1.25; the next would
  // come at 1.75.
  world().advance(1.3);
  auto swings = eventsStartingWith("HitInt(1)@");
  ASSERT_EQ(swings.size(), 3u);
  for (size_t i = 0; i < swings.size(); ++i)
    EXPECT_NEAR(std::stod(swings[i].substr(10)), started + 0.25 + 0.5 * i, kTolerance);
}

// One way takes 1 s, so the clip is at 0.25 going out at 0.25 s, coming back at 2 - 0.25 = 1.75 s,
// and going out again at 2.25 s.
TEST_F(AnimationTest, PingPongEventsFireGoingOutAndComingBack) {
  auto clip = AnimationClip::make("sway", 1.0, WrapMode::PingPong);
  clip->events = {{0.25, "Hit", {}}};
  Animation* a = makeAnimated();
  a->addClip(clip);
  double started = now();
  a->play("sway");
  world().advance(2.5);
  auto hits = eventTimes("Hit");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], started + 0.25, kTolerance);
  EXPECT_NEAR(hits[1], started + 1.75, kTolerance);
  EXPECT_NEAR(hits[2], started + 2.25, kTolerance);
}

// The object does carry a probe, but no method of this name is registered on it, so delivery fails
// with an error that names the method.
TEST_F(AnimationTest, AnEventWithoutReceiverLogsAnError) {
  auto clip = AnimationClip::make("draw", 0.2, WrapMode::Once);
  clip->events = {{0.1, "NobodyListens", {}}};
  Animation* a = makeAnimated();
  a->addClip(clip);
  LogCapture log;
  a->play("draw");
  world().advance(0.3);
  EXPECT_TRUE(log.contains(log::Level::Error, "NobodyListens"));
}

TEST_F(AnimationTest, AnEventThatDestroysTheObjectEndsTheStepSafely) {
  auto clip = AnimationClip::make("death", 0.5, WrapMode::Once);
  // The second event shares its time with Die and comes after it in the list. It must not fire,
  // since the object that would receive it has been destroyed by then.
  clip->events = {{0.2, "Die", {}}, {0.2, "Hit", {}}, {0.4, "Hit", {}}};
  Animation* a = makeAnimated();
  a->addClip(clip);
  auto* other = makeAnimated("Other");
  other->addClip(AnimationClip::make("idle", 1, WrapMode::Loop));
  other->play("idle");
  a->play("death");
  // The object of `a` is destroyed during this call, so the pointer must not be used below. The
  // check goes through findByName instead.
  world().advance(0.6);
  EXPECT_EQ(eventTimes("Die").size(), 1u);
  EXPECT_TRUE(eventTimes("Hit").empty());
  EXPECT_EQ(world().findByName("Model"), nullptr);
  // Losing one object in the middle of the animation step must not keep the others from being
  // stepped.
  EXPECT_TRUE(other->isPlaying("idle"));
}

// Unlike a destroyed object, a removed clip still delivers the events left in the step that
// removed it: Hit at the same 0.2 s arrives although its clip is already gone from the component.
TEST_F(AnimationTest, AnEventMayRemoveItsOwnClip) {
  auto clip = AnimationClip::make("once", 0.5, WrapMode::Once);
  clip->events = {{0.2, "DropClip", std::string("once")}, {0.2, "Hit", {}}};
  Animation* a = makeAnimated();
  a->addClip(clip);
  a->addClip(AnimationClip::make("idle", 1, WrapMode::Loop))->setLayer(1);
  a->play("once");
  a->play("idle");
  world().advance(0.6);
  EXPECT_EQ(eventTimes("Drop").size(), 1u);
  EXPECT_EQ(eventTimes("Hit").size(), 1u); // the step in progress finishes its events
  EXPECT_EQ(a->state("once"), nullptr);
  EXPECT_EQ(a->clipCount(), 1);
  EXPECT_TRUE(a->isPlaying("idle"));
}

// An event that removes or replaces a clip still waiting its turn in the same step: the old
// state is not advanced (its events do not fire), the replacement starts in the next step.
TEST_F(AnimationTest, AClipRemovedByAnEarlierClipsEventIsNotAdvanced) {
  // Both outcomes for the waiting clip are run: taken away, or replaced by a new clip of the same
  // name.
  for (const char* method : {"DropClip", "SwapClip"}) {
    SCOPED_TRACE(method);
    world().resetForTest();
    auto first = AnimationClip::make("first", 0.5, WrapMode::Once);
    first->events = {{0.1, method, std::string("later")}};
    auto later = AnimationClip::make("later", 0.5, WrapMode::Loop);
    // Placed at the same 0.1 s as the event of the first clip, so both fall due in one frame. The
    // first clip is stepped first, and its event removes this one before its turn comes.
    later->events = {{0.1, "Hit", {}}};
    Animation* a = makeAnimated();
    a->addClip(first);
    a->addClip(later)->setLayer(1);
    a->play("first");
    a->play("later");
    world().advance(0.3);
    EXPECT_EQ(eventsStartingWith(std::string(method).substr(0, 4) + "@").size(), 1u);
    EXPECT_TRUE(eventTimes("Hit").empty());
    // Dropping leaves just the first clip. Swapping keeps two, since the replacement takes the
    // place of the old one.
    EXPECT_EQ(a->clipCount(), std::string(method) == "DropClip" ? 1 : 2);
    EXPECT_FALSE(a->isPlaying("later"));
  }
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsAndTheirEvents) {
  auto clip = AnimationClip::make("reload", 1.0, WrapMode::Once);
  clip->events = {{0.5, "Hit", {}}};
  Animation* a = makeAnimated();
  a->addClip(clip);
  a->play("reload");
  // Stops halfway to the event at 0.5 s, so a clip that crept on during the freeze would fire it
  // and be noticed.
  world().advance(0.25);
  float frozenAt = a->state("reload")->time();
  world().clock().setTimeScale(0);
  world().advance(3.0);
  EXPECT_TRUE(a->isPlaying("reload"));
  // Compared exactly: a frozen clip may not drift at all in the 3 s of stepping.
  EXPECT_EQ(a->state("reload")->time(), frozenAt);
  EXPECT_TRUE(eventTimes("Hit").empty());
  world().clock().setTimeScale(1);
  // The clip had 0.75 s left, so one more second takes it past both the event and its end.
  world().advance(1.0);
  EXPECT_FALSE(a->isPlaying("reload"));
  EXPECT_EQ(eventTimes("Hit").size(), 1u);
}

TEST_F(AnimationTest, SpeedAndNormalizedTimeSteerTheEnd) {
  struct Case {
    float speed;
    float startNormalized;
    double expectedDuration;
  };
  // Durations are the distance to the end divided by the speed: 1 / 2 = 0.5, then 0.5 / 1 = 0.5.
  // With a negative speed the end is time 0, so from 1 at -1.5 it takes 1 / 1.5 s.
  for (auto [speed, start, expected] :
       {Case{2.0f, 0.0f, 0.5}, Case{1.0f, 0.5f, 0.5}, Case{-1.5f, 1.0f, 2.0 / 3.0}}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    world().resetForTest();
    Animation* a = makeAnimated();
    a->addClip(AnimationClip::make("reload", 1.0, WrapMode::Once));
    a->state("reload")->setSpeed(speed);
    // Set before play, and kept because play does not rewind.
    a->state("reload")->setNormalizedTime(start);
    double started = now();
    a->play("reload");
    double stoppedAt = stepUntilStopped(*a, "reload");
    EXPECT_GE(stoppedAt, started + expected - kTolerance);
    EXPECT_LT(stoppedAt - kStep, started + expected - kTolerance);
  }
  // Normalised time 1 on a playing once clip ends it at the next step.
  Animation* a = makeAnimated("Jump");
  a->addClip(AnimationClip::make("run", 1.0, WrapMode::Once));
  a->play("run");
  world().stepFrames(2);
  a->state("run")->setNormalizedTime(1);
  world().stepFrames(1);
  EXPECT_FALSE(a->isPlaying("run"));
}

TEST_F(AnimationTest, UnknownClipsAreRefusedWithAnError) {
  Animation* a = makeAnimated();
  LogCapture log;
  EXPECT_FALSE(a->play("nope"));
  EXPECT_FALSE(a->crossFade("nope"));
  EXPECT_EQ(a->clipLength("nope"), 0.0f);
  EXPECT_FALSE(a->play()); // no default clip
  // Four calls are refused but three errors are expected, so one of them gives its result without
  // logging.
  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_TRUE(log.contains(log::Level::Error, "\"nope\" on Model"));
}

TEST_F(AnimationTest, ClipCurvesDriveFloatFieldsOfTheObject) {
  auto clip = AnimationClip::make("kick", 1.0, WrapMode::ClampForever);
  // The curve names its target by component type and registered field, and rises from 0 at 0 s to
  // 10 at 1 s.
  clip->curves.push_back({"ClipEventProbe", "rate", Curve::linear(0, 0, 1, 10)});
  Animation* a = makeAnimated();
  a->addClip(clip);
  a->play("kick");
  // Thirty frames are 0.5 s, half way up the line. One second more is past the length, where
  // ClampForever holds the last value.
  world().stepFrames(30);
  EXPECT_NEAR(m_probe->rate, 5.0f, 1e-3);
  world().advance(1.0);
  EXPECT_NEAR(m_probe->rate, 10.0f, 1e-4);
}

TEST_F(AnimationTest, AuthoredClipsComeFromFilesAndInlineData) {
  ContentFolder folder;
  folder.project(R"({"scenes": ["UI2"]})");
  folder.scene("UI2", R"({"objects": []})");
  // A clip named "Arms/reload" is looked up as resources/Arms/reload.anim.json.
  folder.write("resources/Arms/reload.anim.json",
               R"({"length": 1.5, "wrapMode": "once",
                   "events": [{"time": 0.1, "method": "HitInt", "int": 3}]})");
  // The clips list takes both a path to a file and an inline object. The "clip" entry names the
  // default, which starts without a call to play.
  folder.templateFile("Arms/Rifle", R"({"object": {"name": "Rifle", "components": [
      {"type": "ClipEventProbe"},
      {"type": "Animation",
       "clips": ["Arms/reload", {"name": "draw", "length": 0.4}], "clip": "draw",
       "wrapMode": "loop"}]}})");
  // Carries three separate mistakes: a clip file that does not exist, an inline clip without a
  // length and an unknown wrap mode. Each must be reported, so loading may not give up at the
  // first.
  folder.templateFile("Arms/Broken", R"({"object": {"name": "Broken", "components": [
      {"type": "Animation", "clips": ["Arms/missing", {"name": "x"}], "wrapMode": "spin"}]}})");
  world().scenes().setContent(folder.open());

  GameObject* rifle = world().instantiate(world().content()->loadTemplate("Arms/Rifle"));
  ASSERT_NE(rifle, nullptr);
  auto* a = rifle->get<Animation>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isPlaying("draw")); // plays automatically
  EXPECT_EQ(a->wrapMode(), WrapMode::Loop);
  EXPECT_FLOAT_EQ(a->clipLength("reload"), 1.5f);
  EXPECT_EQ(a->state("reload")->clip().path, "Arms/reload");
  a->play("reload");
  world().advance(0.2);
  EXPECT_EQ(eventsStartingWith("HitInt(3)@").size(), 1u);

  LogCapture log;
  world().instantiate(world().content()->loadTemplate("Arms/Broken"));
  EXPECT_TRUE(log.contains(log::Level::Error, "unknown animation clip \"Arms/missing\""));
  EXPECT_TRUE(log.contains(log::Level::Error, "needs a length"));
  EXPECT_TRUE(log.contains(log::Level::Error, "expected a wrap mode"));
}

} // namespace
} // namespace engine::testing
