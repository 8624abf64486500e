#include "services/sdk_config_imp.h"

#include <memory>

namespace {

const bool kFactory =
    ZnSDK::Config::SDKConfig::SetFactory([] { return std::make_unique<SDKConfigImp>(); });

} // namespace

SDKConfigImp::SDKConfigImp() {
  // The base has read its own section through its own setters; this one goes through ours.
  ApplyConfigSection(ConfigSection(kConfigSection));
}
