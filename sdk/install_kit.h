#pragma once

// Registers the kit's component types and static resets (after the engine's), then runs those
// resets once. Idempotent; the game's install calls it first.
void installKit();
