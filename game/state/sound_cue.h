#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"

// How the sound registries make and play their sources.
namespace sound_cue {

// A registry source: silent at creation, not looping, volume 1, linear roll-off.
engine::AudioSource* makeSource(engine::Component& owner, bool loop = false);

// Sets the clip and plays it; nothing without a source or a clip. With `ifIdle` a source that
// is still playing is left alone.
void play(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
          bool ifIdle = false);

// A uniform pick of the list; empty for an empty list.
engine::AudioClipRef pick(const std::vector<engine::AudioClipRef>& clips);

bool playing(const engine::Ref<engine::AudioSource>& source);

} // namespace sound_cue
