/*
 * Turns JSON text into the kit's switches on an all-or-nothing basis: one wrongly typed switch
 * discards the whole record, while keys it does not know are ignored.
 */
#include "sdk/core/app_config.h"

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace ZnSDK::Config {

std::optional<AppConfig> AppConfig::FromJson(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::string error;
  auto root = engine::json::parse(text, &error);
  if (!root || !root->isObject()) {
    engine::log::warning("ZnSDK: appConfig.json is not a JSON object" +
                         (error.empty() ? std::string() : ": " + error));
    return std::nullopt;
  }
  AppConfig config;
  // Pairing a key with a pointer to its member lets one loop serve both switches. {"IsTestAd":
  // true} sets IsTestAd and leaves LogEnable false; {"LogEnable": 1} gives nothing.
  for (auto [key, field] : {std::pair{"IsTestAd", &AppConfig::IsTestAd},
                            std::pair{"LogEnable", &AppConfig::LogEnable}}) {
    const engine::Value* v = root->find(key);
    if (!v) continue;
    if (!v->isBool()) {
      engine::log::warning(std::string("ZnSDK: appConfig.json: \"") + key + "\" is not a boolean");
      return std::nullopt;
    }
    config.*field = *v->asBool();
  }
  return config;
}

} // namespace ZnSDK::Config
