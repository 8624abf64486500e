#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/ad_network_client.h"
#include "engine/platform/ad_unit_script.h"
#include "sdk/ads/iad.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/core/sdk_config.h"
#include "tests/sdk/core/kit_fixture.h"

namespace ads::testing {

using ZnSDK::Ad::AdState;
using Answer = engine::AdUnitScript::Answer;

// Every state a handler received, with the unit's number (-1 for none).
struct StateLog {
  std::vector<AdState> states;
  std::vector<int> ids;
  ZnSDK::Ad::AdStateHandler handler() {
    return [this](AdState s, ZnSDK::Ad::IAd* ad) {
      states.push_back(s);
      ids.push_back(ad ? ad->Id() : -1);
    };
  }
  int count(AdState s) const {
    return static_cast<int>(std::count(states.begin(), states.end(), s));
  }
  // The states without the hide reports, which a manager adds around every failure.
  std::vector<AdState> withoutHides() const {
    std::vector<AdState> out;
    for (auto s : states)
      if (s != AdState::OnAdHided) out.push_back(s);
    return out;
  }
};

// A started kit runtime with analytics flowing, a dispatcher and a scripted ad network.
class AdsTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    startAnalytics();
    // Tests name the units they use; the packaged release ids stay out of the chains.
    for (auto set :
         {&ZnSDK::Config::SDKConfig::set_r_BannerID1, &ZnSDK::Config::SDKConfig::set_r_BannerID2_1,
          &ZnSDK::Config::SDKConfig::set_r_InterstitialAdID1,
          &ZnSDK::Config::SDKConfig::set_r_InterstitialAdID2,
          &ZnSDK::Config::SDKConfig::set_r_RewardedAdID1,
          &ZnSDK::Config::SDKConfig::set_r_RewardedAdID2,
          &ZnSDK::Config::SDKConfig::set_r_OpenAdID1})
      (config().*set)("");
  }

  engine::AdNetworkClient& client() {
    return engine::World::get().service<engine::AdNetworkClient>();
  }
  ZnSDK::Config::SDKConfig& config() { return ZnSDK::Config::SDKConfig::Instance(); }

  void script(const std::string& unit, Answer answer, double latency = 0.5) {
    engine::AdUnitScript s;
    s.answer = answer;
    s.latency = latency;
    client().setScript(unit, s);
  }
  void script(const std::string& unit, const engine::AdUnitScript& s) {
    client().setScript(unit, s);
  }

  // Advances real time by `seconds` in frames of the fixed step.
  void advance(double seconds) { world().advance(seconds); }
  double now() const { return engine::World::get().clock().realtimeSinceStartup(); }

  // Client calls that start with `prefix` ("interstitial.load unit-a").
  std::vector<std::string> calls(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : client().calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  int countInfo(const std::string& line) const {
    auto lines = infoLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool hasInfo(const std::string& line) const { return countInfo(line) > 0; }
  bool hasEvent(const std::string& name) const {
    auto e = events();
    return std::find(e.begin(), e.end(), name) != e.end();
  }
};

} // namespace ads::testing
