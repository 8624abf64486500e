#pragma once

// The phone's screen as the game sees it: size in pixels (set by the runner; the authored
// layouts assume 800x480), orientation and the sleep time-out. Main thread only.
namespace engine::Screen {

enum class Orientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};
constexpr int kNeverSleep = -1;

int width();
int height();
void setSize(int width, int height);
Orientation orientation();
void setOrientation(Orientation orientation);
int sleepTimeout();
void setSleepTimeout(int timeout);
// Back to 800x480, landscape left, system default sleep time-out.
void reset();

} // namespace engine::Screen
