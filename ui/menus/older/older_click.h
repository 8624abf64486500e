#pragma once

#include <string>

// What the older menu set's handlers share: they are bound to their buttons' clicks in the
// scene, not to the click router, so each reads the clicked object's own name and plays its
// own click sound. Main thread only.
namespace olderClick {

// The name of the button whose click is being delivered; empty outside a click.
std::string clickedName();
// The menu sound registry's button click, when the scene has one.
void clickSound();

} // namespace olderClick
