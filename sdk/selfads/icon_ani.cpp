/*
 * Scales an object along a smooth 0-1-0 curve: start() builds the curve and records the resting
 * scale, which update() multiplies from then on.
 */
#include "sdk/selfads/icon_ani.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace ZnSDK::SelfAds {

void IconAni::describe(engine::ClassBuilder<IconAni>& c) {
  c.field("maxSize", &IconAni::maxSize)
      .field("minSize", &IconAni::minSize)
      .field("loopTime", &IconAni::loopTime);
}

void IconAni::start() {
  ani = engine::Curve::smooth({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  startSize = gameObject()->transform().localScale();
}

void IconAni::update() {
  // With the defaults, curve value 0 gives the factor 1.0 and the peak value 1 gives 1.0 - 0.08 =
  // 0.92.
  gameObject()->transform().setLocalScale(startSize *
                                          (maxSize - (maxSize - minSize) * ani.evaluate(curTime)));
  curTime += engine::Time::unscaledDeltaTime();
  // Subtracting instead of zeroing keeps the overshoot, so the pulse holds its pace.
  if (curTime >= loopTime) curTime -= loopTime;
}

} // namespace ZnSDK::SelfAds
