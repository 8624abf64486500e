#pragma once

namespace ZnSDK {

namespace RemoteConfig {
class FireBaseRemoteConfig;
}

// What a game implements so the kit can reach it. Called on the main thread.
class ISDK {
public:
  virtual ~ISDK() = default;
  // After a remote-configuration fetch has succeeded and been activated; the game reads its own
  // keys from the wrapper.
  virtual void
  FetchRemoteConfigSuccess(RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) = 0;
};

} // namespace ZnSDK
