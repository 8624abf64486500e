/*
 * Keeps the simulated screen's size, orientation and sleep time-out in one static object that the
 * accessors read and write.
 */
#include "engine/platform/screen.h"

#include "engine/core/log.h"

namespace engine::Screen {
namespace {

constexpr int kSystemSleepSetting = -2;

struct State {
  int width = 800;
  int height = 480;
  Orientation orientation = Orientation::LandscapeLeft;
  int sleepTimeout = kSystemSleepSetting;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
  static State s;
  return s;
}

} // namespace

int width() {
  return state().width;
}
int height() {
  return state().height;
}

void setSize(int w, int h) {
  // One bad side refuses the pair, so the previous width and height stay together.
  if (w <= 0 || h <= 0) {
    log::error("screen: ignoring size " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  state().width = w;
  state().height = h;
}

Orientation orientation() {
  return state().orientation;
}
void setOrientation(Orientation o) {
  state().orientation = o;
}
int sleepTimeout() {
  return state().sleepTimeout;
}
void setSleepTimeout(int timeout) {
  state().sleepTimeout = timeout;
}
void reset() {
  state() = State();
}

} // namespace engine::Screen
