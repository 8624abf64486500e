#pragma once

#include <map>
#include <string>

// Plain values the ad network client hands to the game.
namespace engine {

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top = 0, Bottom, Center };
enum class AdOrientation { Portrait, Landscape };

// One ad request; extras carry network flags such as "npa" = "1" (non-personalised).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "ads.simulated";
  // The full text the real client prints.
  std::string toString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
  }
};

// Revenue of one event; the value is in micros of the currency.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdReward {
  std::string type = "coins";
  double amount = 1;
};

struct AdResponseInfo {
  std::string responseId;
  std::string adapterName = "simulated";
  std::string toString() const {
    return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
           adapterName + "\" }";
  }
};

struct AdInitStatus {
  std::map<std::string, bool> adapters;
};

constexpr int kAdErrorNoFill = 3;
constexpr int kAdErrorAlreadyShown = 1;

} // namespace engine
