/*
 * Registers PressRecorder by name during static initialisation, so scene files can create it.
 */
#include "tests/engine/widgets/widget_fixture.h"

namespace engine::testing {
namespace {
const bool kRegistered = registerComponent<PressRecorder>("PressRecorder");
}
} // namespace engine::testing
