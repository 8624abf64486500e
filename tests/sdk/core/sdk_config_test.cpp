/*
 * Checks how SDKConfig gets its settings and chooses between test and release ids. Values start
 * from defaults in the class, string settings are replaced by those in the content's
 * SDKConfig.json, and setters can change them later. Selectors such as BannerID1() then look at
 * IsTest() and return what the matching t_ or r_ getter gives. The content root has to be in place
 * before a config object is built, since that is when the file is read.
 */
#include "sdk/core/sdk_config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
using ZnSDK::Config::SDKConfig;

class SDKConfigTest : public kit::testing::KitTest {};

// A subclass that overrides one release and one test id, to prove selectors use the getters.
class Overriding : public SDKConfig {
public:
  // Replaces the getter, not the stored value, so a selector that read the field directly would
  // return an empty release id here.
  std::string r_BannerID1() const override { return "release-banner"; }
  std::string t_RewardedAdID2() const override { return "test-reward-2"; }
};

TEST_F(SDKConfigTest, SelectorsPickTestOrReleaseThroughTheVirtualGetters) {
  Overriding config;
  config.set_r_InterstitialAdID1("r-inter-1");
  config.set_r_PackageName("com.release.pkg");
  struct Case {
    // A pointer to a base member function keeps all selectors in one table; getters called inside
    // them still reach the overrides in Overriding.
    std::string (SDKConfig::*selector)() const;
    std::string release, test;
    const char* name;
  };
  const std::string sampleBanner = "pub-0000000000000000/1000000001";
  // An empty release string means that no id is set, and the selector returns it as it is instead
  // of falling back to the test id. The SelfAds and AppID rows expect the same value in both
  // modes.
  const Case cases[] = {
      {&SDKConfig::BannerID1, "release-banner", sampleBanner, "BannerID1"},
      {&SDKConfig::BannerID2_1, "", sampleBanner, "BannerID2_1"},
      {&SDKConfig::InterstitialAdID1, "r-inter-1", "pub-0000000000000000/1000000002",
       "InterstitialAdID1"},
      {&SDKConfig::RewardedAdID2, "", "test-reward-2", "RewardedAdID2"},
      {&SDKConfig::OpenAdID1, "", "pub-0000000000000000/1000000004", "OpenAdID1"},
      {&SDKConfig::SelfAds_BannerID, "SelfAd_Banner", "SelfAd_Banner", "SelfAds_BannerID"},
      {&SDKConfig::SelfAds_RewardedAdID, "SelfAd_Reward", "SelfAd_Reward", "SelfAds_RewardedAdID"},
      {&SDKConfig::PackageName, "com.release.pkg", "com.test.sdktools.test", "PackageName"},
      {&SDKConfig::AppID, "pub-7305918246630417~1029384756", "pub-7305918246630417~1029384756",
       "AppID"},
  };
  for (bool test : {false, true}) {
    // The same object is switched between passes, so selectors have to read the flag on each call
    // and not keep an earlier choice.
    config.set_IsTest(test);
    for (auto& c : cases)
      EXPECT_EQ((config.*c.selector)(), test ? c.test : c.release) << c.name << " test=" << test;
  }
}

TEST_F(SDKConfigTest, DefaultsOfTheBaseClass) {
  // Built on the kit's own content, so the sample ids checked below come from its configuration
  // file; without an entry there a test id is empty.
  SDKConfig config;
  EXPECT_FALSE(config.IsTest());
  EXPECT_FALSE(config.IsShowAppOpenAd());
  EXPECT_TRUE(config.PublishName().empty());
  EXPECT_TRUE(config.IsBannerLoadedShow());
  EXPECT_FALSE(config.IsBannerLoadedShow_2());
  EXPECT_EQ(config.BannerSize(), ZnSDK::Config::AdSize::Banner);
  EXPECT_EQ(config.BannerSize_2(), ZnSDK::Config::AdSize::MediumRectangle);
  EXPECT_EQ(config.BannerAdPosition(), ZnSDK::Config::AdPosition::Bottom);
  // Compared as a number, so this default is pinned to the value 0 and not to a named position.
  EXPECT_EQ(static_cast<int>(config.BannerAdPosition_2()), 0);
  EXPECT_FLOAT_EQ(config.Banner_LoadAd_Time(), 20);
  EXPECT_FLOAT_EQ(config.Banner_2_LoadAd_Time(), -1);
  EXPECT_FLOAT_EQ(config.Interstitial_LoadAd_Time(), 20);
  EXPECT_FLOAT_EQ(config.Reward_LoadAd_Time(), 20);
  EXPECT_FLOAT_EQ(config.AppOpen_LoadAd_Time(), 30);
  EXPECT_EQ(config.r_PackageName(), "com.quendal.morvik.ax");
  EXPECT_EQ(config.AppOpenScreenOrientation(), engine::Screen::Orientation::LandscapeLeft);
  // Every test id of a format is the same sample id; every release id is absent.
  for (auto id : {config.t_BannerID1(), config.t_BannerID6(), config.t_BannerID2_3()})
    EXPECT_EQ(id, "pub-0000000000000000/1000000001");
  for (auto id : {config.t_InterstitialAdID1(), config.t_InterstitialAdID10()})
    EXPECT_EQ(id, "pub-0000000000000000/1000000002");
  for (auto id : {config.r_BannerID1(), config.r_InterstitialAdID10(), config.r_RewardedAdID1(),
                  config.r_OpenAd0()})
    EXPECT_TRUE(id.empty());
  // Only the length is pinned here, so another id of seven characters would pass too.
  EXPECT_EQ(config.t_OrvanAds_GameId().size(), 7u);
  std::string key = config.ApplovinKey();
  EXPECT_EQ(key.size(), 86u);
  // The cast matters because isalnum has undefined behaviour for negative values, which a plain
  // char can hold.
  EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-';
  }));
}

TEST_F(SDKConfigTest, KeysAndIdsComeFromTheConfigurationFile) {
  engine::testing::ContentFolder scratch;
  const fs::path root = scratch.root();
  fs::create_directories(root / "resources");
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the runtime or a config object reads it.
  std::ofstream(root / "project.json") << R"({"scenes": []})";
  std::ofstream(root / "resources" / "SDKConfig.json")
      << R"({"SDKConfig": {"t_BannerID1": "other-sample", "ApplovinKey": "k-1", "IsTest": "yes", "Nope": "x"}})";
  engine::RuntimeOptions options;
  options.contentRoot = root.string();
  // Starts the runtime again on the scratch folder, replacing the content that the fixture's
  // SetUp() loaded.
  ASSERT_TRUE(engine::startRuntime(options));
  // The file has two known string keys, which are taken, one key for a boolean setting and one
  // unknown key. The last two are ignored with a warning and do not stop the others from loading.
  SDKConfig config;
  EXPECT_EQ(config.t_BannerID1(), "other-sample");
  EXPECT_EQ(config.ApplovinKey(), "k-1");
  EXPECT_TRUE(config.t_BannerID2().empty()) << "a key the file does not name keeps its default";
  EXPECT_FALSE(config.IsTest()) << "only string settings come from the file";
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "\"IsTest\" ignored"));
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "\"Nope\" ignored"));

  std::ofstream(root / "resources" / "SDKConfig.json") << "{ not json";
  // A new object is needed to see the rewritten file. Malformed text gives a warning and leaves
  // the class defaults, hence the empty id where "other-sample" stood before.
  SDKConfig broken;
  EXPECT_TRUE(broken.t_BannerID1().empty());
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "kit configuration file is malformed"));
}

TEST_F(SDKConfigTest, InstanceIsOneObjectAndResetRestoresDefaults) {
  SDKConfig& first = SDKConfig::Instance();
  EXPECT_EQ(&SDKConfig::Instance(), &first);
  first.set_IsTest(true);
  first.set_PublishName("changed");
  SDKConfig::Reset();
  // Asks for the instance again instead of using `first`, so the check does not depend on whether
  // Reset() keeps the same object.
  EXPECT_FALSE(SDKConfig::Instance().IsTest());
  // Checks only that the changed name is gone, leaving open which name the content supplies.
  EXPECT_NE(SDKConfig::Instance().PublishName(), "changed");
}

} // namespace
