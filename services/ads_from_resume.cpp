#include "services/ads_from_resume.h"

#include "engine/scene/world.h"

namespace {

const bool kRegistered = engine::registerComponent<AdsFromResume>("AdsFromResume");

} // namespace

void AdsFromResume::describe(engine::ClassBuilder<AdsFromResume>& /*c*/) {}
