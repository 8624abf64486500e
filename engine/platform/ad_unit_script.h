#pragma once

#include <string>

#include "engine/platform/ad_types.h"

namespace engine {

// How the simulated ad network answers for one ad-unit id. All delays are unscaled seconds of
// the driven clock, so a run is the same every time. The default fills after a short delay and
// rewards.
struct AdUnitScript {
  enum class Answer {
    Fill,    // an ad arrives
    NoFill,  // the request fails with "No fill." (code 3)
    Error,   // the request fails with errorCode / errorMessage
    Silence, // no answer, ever
    Empty    // full-screen loads: the completion comes with neither an ad nor an error
  };
  enum class Close {
    AfterReward, // the user watches to the end: reward, then close
    BeforeReward // the user closes early: no reward
  };

  Answer answer = Answer::Fill;
  double latency = 0.5;
  int errorCode = 0;
  std::string errorMessage = "Internal error.";
  // The show fails with failedToOpen instead of opening.
  bool failToShow = false;
  // Seconds between opening and closing a full-screen ad.
  double showSeconds = 1.0;
  Close close = Close::AfterReward;
  // Revenue reported at each impression; 0 reports none.
  long long paidMicros = 0;
  std::string currency = "USD";
  // The user taps the ad while it shows.
  bool click = false;
  AdReward reward;
  // Banners: an unsolicited "loaded" every this many seconds after a fill; 0 never.
  double refreshSeconds = 0;
};

} // namespace engine
