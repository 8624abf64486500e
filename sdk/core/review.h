#pragma once

#include <optional>
#include <string>

#include "engine/scene/sequence.h"

namespace ZnSDK {

// Asks the store's review service for its rating card. The flow runs as a sequence on the
// main-thread dispatcher's component. Main thread only.
class Review {
public:
  static void ShowReview();
  static engine::Routine IEShowReview();

  // The token of the flow being launched; absent otherwise.
  static const std::optional<std::string>& PlayReviewInfo();
  // No flow being launched; the install and every test reset call it.
  static void resetStatics();
};

} // namespace ZnSDK
