#include <gtest/gtest.h>

#include "game/install_game.h"

// Every registration happens in the install lists, so the binary installs before any test or
// fixture runs.
int main(int argc, char** argv) {
  installGame();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
