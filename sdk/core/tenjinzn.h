#pragma once

#include <string>

namespace ZnSDK {

// The attribution service's client: only its key is configured; its hooks do nothing.
class Tenjinzn {
public:
  // Read from the kit's configuration file, section "Tenjinzn"; empty when missing.
  static std::string API_KEY();
  static void Start();
  static void ApplicationPause(bool pauseStatus);
};

} // namespace ZnSDK
