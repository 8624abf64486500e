#pragma once

#include "sdk/core/isdk.h"

// The game's side of the kit's callback interface. Keeps no state.
class SDKImp : public ZnSDK::ISDK {
public:
  void FetchRemoteConfigSuccess(ZnSDK::RemoteConfig::FireBaseRemoteConfig& remoteConfig) override;
};
