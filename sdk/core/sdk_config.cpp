/*
 * Builds and keeps the one settings object and fills its string settings from the kit's JSON
 * configuration file. Instance() makes the object on first use through make(), which prefers the
 * registered factory. The constructor asks ConfigSection() for its section and hands it to
 * ApplyConfigSection(), which matches each key against a table of names and setters. The factory
 * and the kept object are function-local statics used without a lock. A factory registered after
 * the object exists has no effect until Reset() or resetStatics().
 */
#include "sdk/core/sdk_config.h"

#include <utility>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/scene/world.h"

namespace ZnSDK::Config {

namespace {

// A function-local static is built on its first use, so SetFactory() works even from another
// source file's static initialiser, whatever order the files are initialised in.
SDKConfig::Factory& factory() {
  static SDKConfig::Factory f;
  return f;
}

// Owns the object that Instance() hands out by reference, so such a reference ends with the next
// Reset() or resetStatics().
std::unique_ptr<SDKConfig>& kept() {
  static std::unique_ptr<SDKConfig> k;
  return k;
}

std::unique_ptr<SDKConfig> make() {
  // An empty std::function tests false, which selects the base class. A registered factory has to
  // return an object, because Instance() dereferences the result without a check.
  if (auto& f = factory()) return f();
  return std::make_unique<SDKConfig>();
}

using StringSetter = void (SDKConfig::*)(std::string);

// Every string property by name, so the configuration file can set any of them.
const std::vector<std::pair<const char*, StringSetter>>& stringSetters() {
  // Keys are matched by exact, case-sensitive text, r_ or t_ prefix included. A new string
  // property needs its entry here, or its key is logged and ignored. The bool, float, size,
  // position and orientation setters have other signatures and cannot be listed.
  static const std::vector<std::pair<const char*, StringSetter>> k{
      {"Url_Privacy", &SDKConfig::set_Url_Privacy},
      {"ServiceLink", &SDKConfig::set_ServiceLink},
      {"PublishName", &SDKConfig::set_PublishName},
      {"r_Appid", &SDKConfig::set_r_Appid},
      {"r_BannerID1", &SDKConfig::set_r_BannerID1},
      {"r_BannerID2", &SDKConfig::set_r_BannerID2},
      {"r_BannerID3", &SDKConfig::set_r_BannerID3},
      {"r_BannerID4", &SDKConfig::set_r_BannerID4},
      {"r_BannerID5", &SDKConfig::set_r_BannerID5},
      {"r_BannerID6", &SDKConfig::set_r_BannerID6},
      {"r_BannerID2_1", &SDKConfig::set_r_BannerID2_1},
      {"r_BannerID2_2", &SDKConfig::set_r_BannerID2_2},
      {"r_BannerID2_3", &SDKConfig::set_r_BannerID2_3},
      {"r_OpenAdID1", &SDKConfig::set_r_OpenAdID1},
      {"r_InterstitialAdID1", &SDKConfig::set_r_InterstitialAdID1},
      {"r_InterstitialAdID2", &SDKConfig::set_r_InterstitialAdID2},
      {"r_InterstitialAdID3", &SDKConfig::set_r_InterstitialAdID3},
      {"r_InterstitialAdID4", &SDKConfig::set_r_InterstitialAdID4},
      {"r_InterstitialAdID5", &SDKConfig::set_r_InterstitialAdID5},
      {"r_InterstitialAdID6", &SDKConfig::set_r_InterstitialAdID6},
      {"r_InterstitialAdID7", &SDKConfig::set_r_InterstitialAdID7},
      {"r_InterstitialAdID8", &SDKConfig::set_r_InterstitialAdID8},
      {"r_InterstitialAdID9", &SDKConfig::set_r_InterstitialAdID9},
      {"r_InterstitialAdID10", &SDKConfig::set_r_InterstitialAdID10},
      {"r_RewardedAdID1", &SDKConfig::set_r_RewardedAdID1},
      {"r_RewardedAdID2", &SDKConfig::set_r_RewardedAdID2},
      {"r_RewardedAdID3", &SDKConfig::set_r_RewardedAdID3},
      {"r_RewardedAdID4", &SDKConfig::set_r_RewardedAdID4},
      {"r_RewardedAdID5", &SDKConfig::set_r_RewardedAdID5},
      {"r_RewardedAdID6", &SDKConfig::set_r_RewardedAdID6},
      {"r_RewardedAdID7", &SDKConfig::set_r_RewardedAdID7},
      {"r_RewardedAdID8", &SDKConfig::set_r_RewardedAdID8},
      {"r_RewardedAdID9", &SDKConfig::set_r_RewardedAdID9},
      {"r_RewardedAdID10", &SDKConfig::set_r_RewardedAdID10},
      {"r_OpenAd0", &SDKConfig::set_r_OpenAd0},
      {"r_OrvanAds_GameId", &SDKConfig::set_r_OrvanAds_GameId},
      {"r_OrvanAds_InterstitialAdID1", &SDKConfig::set_r_OrvanAds_InterstitialAdID1},
      {"r_OrvanAds_RewardedAdID1", &SDKConfig::set_r_OrvanAds_RewardedAdID1},
      {"r_SelfAds_BannerID", &SDKConfig::set_r_SelfAds_BannerID},
      {"r_SelfAds_InterstitialAdID", &SDKConfig::set_r_SelfAds_InterstitialAdID},
      {"r_SelfAds_RewardAdID", &SDKConfig::set_r_SelfAds_RewardAdID},
      {"r_PackageName", &SDKConfig::set_r_PackageName},
      {"t_Appid", &SDKConfig::set_t_Appid},
      {"t_BannerID1", &SDKConfig::set_t_BannerID1},
      {"t_BannerID2", &SDKConfig::set_t_BannerID2},
      {"t_BannerID3", &SDKConfig::set_t_BannerID3},
      {"t_BannerID4", &SDKConfig::set_t_BannerID4},
      {"t_BannerID5", &SDKConfig::set_t_BannerID5},
      {"t_BannerID6", &SDKConfig::set_t_BannerID6},
      {"t_BannerID2_1", &SDKConfig::set_t_BannerID2_1},
      {"t_BannerID2_2", &SDKConfig::set_t_BannerID2_2},
      {"t_BannerID2_3", &SDKConfig::set_t_BannerID2_3},
      {"t_OpenAdID1", &SDKConfig::set_t_OpenAdID1},
      {"t_InterstitialAdID1", &SDKConfig::set_t_InterstitialAdID1},
      {"t_InterstitialAdID2", &SDKConfig::set_t_InterstitialAdID2},
      {"t_InterstitialAdID3", &SDKConfig::set_t_InterstitialAdID3},
      {"t_InterstitialAdID4", &SDKConfig::set_t_InterstitialAdID4},
      {"t_InterstitialAdID5", &SDKConfig::set_t_InterstitialAdID5},
      {"t_InterstitialAdID6", &SDKConfig::set_t_InterstitialAdID6},
      {"t_InterstitialAdID7", &SDKConfig::set_t_InterstitialAdID7},
      {"t_InterstitialAdID8", &SDKConfig::set_t_InterstitialAdID8},
      {"t_InterstitialAdID9", &SDKConfig::set_t_InterstitialAdID9},
      {"t_InterstitialAdID10", &SDKConfig::set_t_InterstitialAdID10},
      {"t_RewardedAdID1", &SDKConfig::set_t_RewardedAdID1},
      {"t_RewardedAdID2", &SDKConfig::set_t_RewardedAdID2},
      {"t_RewardedAdID3", &SDKConfig::set_t_RewardedAdID3},
      {"t_RewardedAdID4", &SDKConfig::set_t_RewardedAdID4},
      {"t_RewardedAdID5", &SDKConfig::set_t_RewardedAdID5},
      {"t_RewardedAdID6", &SDKConfig::set_t_RewardedAdID6},
      {"t_RewardedAdID7", &SDKConfig::set_t_RewardedAdID7},
      {"t_RewardedAdID8", &SDKConfig::set_t_RewardedAdID8},
      {"t_RewardedAdID9", &SDKConfig::set_t_RewardedAdID9},
      {"t_RewardedAdID10", &SDKConfig::set_t_RewardedAdID10},
      {"t_OrvanAds_GameId", &SDKConfig::set_t_OrvanAds_GameId},
      {"t_OrvanAds_InterstitialAdID1", &SDKConfig::set_t_OrvanAds_InterstitialAdID1},
      {"t_OrvanAds_RewardedAdID1", &SDKConfig::set_t_OrvanAds_RewardedAdID1},
      {"t_SelfAds_BannerID", &SDKConfig::set_t_SelfAds_BannerID},
      {"t_SelfAds_InterstitialAdID", &SDKConfig::set_t_SelfAds_InterstitialAdID},
      {"t_SelfAds_RewardAdID", &SDKConfig::set_t_SelfAds_RewardAdID},
      {"t_PackageName", &SDKConfig::set_t_PackageName},
      {"ApplovinKey", &SDKConfig::set_ApplovinKey},
      {"PangleAppId", &SDKConfig::set_PangleAppId},
      {"AppsFlyerDevKey", &SDKConfig::set_AppsFlyerDevKey},
  };
  return k;
}

} // namespace

void SDKConfig::resetStatics() {
  // The registered factory stays; only the object goes.
  kept().reset();
}

SDKConfig::SDKConfig() {
  // The field defaults are already in place, so a string in the file overwrites its default and
  // the others stay. During this constructor the object is still a plain SDKConfig, so the setters
  // resolve to the base versions even when a subclass is being built.
  ApplyConfigSection(ConfigSection("SDKConfig"));
}

SDKConfig& SDKConfig::Instance() {
  // A factory or subclass constructor must not call Instance() on first use: kept() is filled only
  // after make() returns, so the call would enter make() again.
  if (!kept()) kept() = make();
  return *kept();
}

void SDKConfig::Reset() {
  // The new object is complete before the old one is destroyed, so if making it throws, the old
  // one remains.
  kept() = make();
}

bool SDKConfig::SetFactory(Factory f) {
  // Passing an empty function takes the registration back, and the next make() creates the base
  // class.
  factory() = std::move(f);
  return true;
}

engine::Value SDKConfig::ConfigSection(const std::string& section) {
  engine::Content* content = engine::World::get().content();
  // With no content system there is nothing to read; this path returns the null value without a
  // warning.
  if (!content) return {};
  auto text = content->loadText(kConfigResource);
  if (!text) {
    engine::log::warning(std::string("ZnSDK: no kit configuration file \"") + kConfigResource +
                         "\"");
    return {};
  }
  std::string error;
  auto root = engine::json::parse(*text, &error);
  // The root must be an object to have named sections, so valid JSON such as [1, 2] is turned away
  // like text that does not parse.
  if (!root || !root->isObject()) {
    engine::log::warning(std::string("ZnSDK: kit configuration file is malformed: ") + error);
    return {};
  }
  const engine::Value* found = root->find(section);
  if (!found || !found->isObject()) {
    engine::log::warning("ZnSDK: kit configuration has no section \"" + section + "\"");
    return {};
  }
  // Returned as a copy, because found points into the parsed tree that root holds only until this
  // method ends.
  return *found;
}

void SDKConfig::ApplyConfigSection(const engine::Value& section) {
  const auto* members = section.asObject();
  // The null value from a failed ConfigSection() ends here, and the defaults stay.
  if (!members) return;
  for (auto& [key, value] : *members) {
    StringSetter setter = nullptr;
    for (auto& [name, fn] : stringSetters())
      if (key == name) setter = fn;
    auto text = value.asString();
    // One bad entry does not stop the rest: {"IsTest": true, "t_Appid": "a"} logs IsTest, which
    // has no entry in the table, and still sets t_Appid.
    if (!setter || !text) {
      engine::log::warning("ZnSDK: kit configuration key \"" + key + "\" ignored");
      continue;
    }
    (this->*setter)(*text);
  }
}

} // namespace ZnSDK::Config
