#include "services/sdk_config_imp.h"

SDKConfigImp::SDKConfigImp() {
  // The base has read its own section through its own setters; this one goes through ours.
  ApplyConfigSection(ConfigSection(kConfigSection));
}
