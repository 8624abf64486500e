/*
 * Holds the menu label texts and fills their numbered placeholders in one left-to-right pass; the
 * integer overload turns its value into text and goes through the same pass.
 */
#include "ui/menus/string_zn.h"

#include <string_view>

const std::string StringZn::WatchVideoAds = "Watch {0} Video Ads";
const std::string StringZn::WatchVideo = "Watch {0} Videos";
const std::string StringZn::PlayGunOnce = "Play {0} Once";
const std::string StringZn::UnlockGun = "Unlock Gun";
const std::string StringZn::WatchedVideo = "Watched {0} Videos";
const std::string StringZn::PassedLevel = "Passed Level {0}";
const std::string StringZn::UnlockMap = "Unlock Map";
const std::string StringZn::Coins = "{0} Coins";
const std::string StringZn::UnlockMapSuccess = "Unlock {0} Map Success.";
const std::string StringZn::HasWatchedOneRewardAd = "Watched One Reward Ad.";
const std::string StringZn::DefenseLevel = "LEVEL {0}";
const std::string StringZn::UpgradeToNeed = "Upgrade To {0} Defense,Need {1} Coins";
const std::string StringZn::AvoidAd = "Avoid {0}% AD";

// Arguments go straight into the result and are not scanned again, so braces inside one stay as
// text. {"3", "500"} turns UpgradeToNeed into "Upgrade To 3 Defense,Need 500 Coins".
std::string StringZn::Format(const std::string& text, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      size_t close = text.find('}', i + 1);
      if (close != std::string::npos && close > i + 1) {
        std::string_view digits(text.data() + i + 1, close - i - 1);
        // At most three digits count as a number, which keeps valid indexes small; another
        // character may make the unsigned sum wrap, but number is false by then and the braces are
        // copied as written.
        bool number = digits.size() <= 3;
        size_t index = 0;
        for (char ch : digits) {
          number = number && ch >= '0' && ch <= '9';
          index = index * 10 + static_cast<size_t>(ch - '0');
        }
        if (number && index < args.size()) {
          out += *(args.begin() + index);
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

std::string StringZn::Format(const std::string& text, long long value) {
  return Format(text, {std::to_string(value)});
}
