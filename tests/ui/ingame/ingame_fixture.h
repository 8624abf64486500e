#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "tests/engine/audio/sound_events.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace ingame_testing {

// A fresh run of the game (statics at their start values, an empty store) with a 1/60 s
// frame step, outside any scene unless a test loads one. The screen is put back to 800x480.
class InGameTest : public state_testing::StateTest {
protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::World::get().setFrameStep(1.0 / 60.0);
  }
  void TearDown() override {
    engine::Screen::reset();
    StateTest::TearDown();
  }

  // The map scenes' sound registry with the two clips the screens here play.
  GameSoundResPlayR* missionSounds() {
    auto* o = engine::World::get().createObject("Games");
    o->setTag("Games");
    o->setActive(false);
    auto* r = o->add<GameSoundResPlayR>();
    r->button = engine::AudioClip::make("button", 0.2);
    r->switchSlight = engine::AudioClip::make("switch", 0.2);
    o->setActive(true);
    return r;
  }

  // Names of the clips played since the last clear, in order.
  std::vector<std::string> played() const { return engine::testing::playedClips(); }
  void clearSounds() { engine::AudioSystem::get()->clearEvents(); }
};

} // namespace ingame_testing
