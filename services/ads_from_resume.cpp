/*
 * Registers nothing with the engine: the class builder is left untouched.
 */
#include "services/ads_from_resume.h"

void AdsFromResume::describe(engine::ClassBuilder<AdsFromResume>& /*c*/) {}
