#pragma once

#include <memory>

#include "engine/content/content.h"

namespace game_testing {

// The game's own content folder, opened once for the whole test run.
inline std::shared_ptr<engine::Content> gameContent() {
  static std::shared_ptr<engine::Content> content =
      engine::Content::open(engine::Content::defaultRoot());
  return content;
}

} // namespace game_testing
