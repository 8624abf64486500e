#pragma once

#include <string>

#include "engine/scene/component.h"

// Credits the coins the phone side's own advertisements earned, by the message "PayItemByAds"
// with the amount as decimal text. Main thread only.
class Purchase1 : public engine::Component {
public:
  // The sum saturates within 0 and the largest int32; a text that is not a decimal int32
  // changes nothing.
  void PayItemByAds(const std::string& coins);

  static void describe(engine::ClassBuilder<Purchase1>& c);
};
