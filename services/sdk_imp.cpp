/*
 * Logs the remote value stored under "Key", or empty text when there is none.
 */
#include "services/sdk_imp.h"

#include "engine/core/log.h"
#include "sdk/core/fire_base_remote_config.h"

void SDKImp::FetchRemoteConfigSuccess(ZnSDK::RemoteConfig::FireBaseRemoteConfig& remoteConfig) {
  auto value = remoteConfig.GetValue("Key");
  engine::log::info("FetchRemoteConfig Key: " + value.value_or(""));
}
