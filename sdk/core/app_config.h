#pragma once

#include <optional>
#include <string>

namespace ZnSDK::Config {

// The switches read once at kit start from the packaged file "appConfig.json".
struct AppConfig {
  bool IsTestAd = false;
  bool LogEnable = false;

  // The record of a JSON object whose keys are the field names; a missing key reads false.
  // Absent (with a warning naming the fault) for empty text, text that is not a JSON object, or
  // a key whose value is not a boolean.
  static std::optional<AppConfig> FromJson(const std::string& text);

  static constexpr const char* kFileName = "appConfig.json";
};

} // namespace ZnSDK::Config
