/*
 * Looks the attribution key up in the configuration at each call, caching nothing here.
 */
#include "sdk/core/tenjinzn.h"

#include "sdk/core/sdk_config.h"

namespace ZnSDK {

std::string Tenjinzn::API_KEY() {
  return Config::SDKConfig::ConfigSection("Tenjinzn")["API_KEY"].stringOr("");
}

void Tenjinzn::Start() {}

void Tenjinzn::ApplicationPause(bool) {}

} // namespace ZnSDK
