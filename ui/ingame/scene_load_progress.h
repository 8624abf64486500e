#pragma once

namespace engine {
class Component;
class ProgressBar;
} // namespace engine

// The loading bar of a mission screen that loads the next scene itself (the result screen, the
// pause dialog): it follows the asynchronous load in `GameR::async` while the game is in
// `PROGRESS`, and once the load is nearly done it asks the screen's "CompleteSlider" by name a
// moment later, once. Main thread.
namespace sceneLoadProgress {

// Once per draw pass of the screen; `completing` is the screen's own flag.
void follow(engine::Component& screen, engine::ProgressBar* bar, bool& completing);
// The screen's "CompleteSlider": lets the loaded scene come in.
void complete(bool& completing);

} // namespace sceneLoadProgress
