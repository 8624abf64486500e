/*
 * Tests the kit's helpers for cache paths, store pages, sharing, reviews, files and downloads.
 * Platform calls end in fakes that record them, so a test calls a helper, lets frames pass where
 * work is deferred, and then compares the recorded intents, log lines and analytics events.
 * Failures are part of the contract: a helper logs the error or hands over an empty result, and
 * the tests check that nothing is thrown at the caller.
 */
#include "sdk/core/sdk_tools.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/android_bridge.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/review_client.h"
#include "sdk/core/file_mgr.h"
#include "sdk/core/http_download.h"
#include "sdk/core/review.h"
#include "sdk/core/sdk_mgr.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
using ZnSDK::Tools::SdkTools;

class SdkToolsTest : public kit::testing::KitTest {
protected:
  // Needs the whole line to match, unlike logs.contains, which the tests also use with only the
  // start of a message.
  bool logged(const std::string& line) const {
    auto lines = infoLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SdkToolsTest, PathForFileKeepsEveryNameInsideTheCacheFolder) {
  // The cache folder is the parent of the data path: with a data path of /a/files, the name Tq.wat
  // gives /a/Tq.wat.
  std::string data = engine::AppFolders::dataPath();
  std::string folder = data.substr(0, data.find_last_of('/'));
  EXPECT_EQ(SdkTools::PathForFile("RemoteSelfAdsXMLData"), folder + "/RemoteSelfAdsXMLData");
  EXPECT_EQ(SdkTools::PathForFile("Tq.wat"), folder + "/Tq.wat");
  // Covers the empty name, the two dot names, both kinds of slash and an embedded null character.
  // The last needs the explicit length of 3, or the string would end after x. A refusal gives an
  // empty path, which callers must not take for a usable one.
  for (const std::string& bad : std::vector<std::string>{
           "", ".", "..", "../prefs.json", "a/b", "/etc/passwd", "a\\b", std::string("x\0y", 3)}) {
    logs.clear();
    EXPECT_EQ(SdkTools::PathForFile(bad), "") << bad;
    EXPECT_TRUE(logs.contains(engine::log::Level::Error, "PathForFile refused")) << bad;
  }
}

TEST_F(SdkToolsTest, DataFilePathOfThisBuildIsThePlainStreamingPath) {
  EXPECT_EQ(SdkTools::GetDataFilePath("appConfig.json"),
            engine::AppFolders::streamingAssetsPath() + "/appConfig.json");
}

TEST_F(SdkToolsTest, RateCountsAndOpensTheReviewFlowNotTheStore) {
  startAnalytics();
  // Long enough to force truncation: the 11 characters of Other_Rate_ plus 40 make 51, and the
  // event name is cut to 39, which keeps 28 of the package's letters. The log line keeps the full
  // name.
  std::string package(40, 'p');
  SdkTools::Rate(package);
  EXPECT_TRUE(logged("Rate: " + package));
  settle();
  EXPECT_EQ(events(), (std::vector<std::string>{("Other_Rate_" + package).substr(0, 39)}));
  auto& calls = engine::World::get().service<engine::ReviewClient>().calls();
  // The flow is two calls in a fixed order, since the launch needs the token that the request
  // returns.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("requestFlow", 0), 0u) << calls[0];
  EXPECT_EQ(calls[1].rfind("launchFlow", 0), 0u) << calls[1];
  EXPECT_FALSE(ZnSDK::Review::PlayReviewInfo().has_value())
      << "the token is dropped after the launch";
  EXPECT_TRUE(engine::World::get().service<engine::AndroidBridge>().startedActivities().empty());
}

TEST_F(SdkToolsTest, AReviewErrorEndsTheFlowSilently) {
  startAnalytics();
  // With the request failing there is no token to launch with, so one recorded call is the whole
  // flow.
  engine::World::get().service<engine::ReviewClient>().setRequestError("no review service");
  ZnSDK::Review::ShowReview();
  settle();
  EXPECT_EQ(engine::World::get().service<engine::ReviewClient>().calls().size(), 1u)
      << "no launch after a failed request";
  EXPECT_TRUE(logs.errors().empty());
}

TEST_F(SdkToolsTest, DownloadOpensTheStorePageAndFallsBackWhenTheStoreAppFails) {
  startAnalytics();
  SdkTools::Download("com.tavik.other");
  EXPECT_TRUE(logged("Download: com.tavik.other"));
  engine::AndroidBridge& phone = engine::World::get().service<engine::AndroidBridge>();
  ASSERT_EQ(phone.startedActivities().size(), 1u);
  const engine::AndroidIntent& first = phone.startedActivities()[0];
  EXPECT_EQ(first.action, "android.intent.action.VIEW");
  EXPECT_EQ(first.data, "market://details?id=com.tavik.other");
  // The intent names the store app first, so the system does not ask the user which app should
  // open the page.
  EXPECT_EQ(first.package, SdkTools::kStoreAppPackage);

  phone.setStorePackage(SdkTools::kStoreAppPackage);
  // With the store app gone, the targeted start raises and is logged. It leaves no recorded
  // activity, so the count of 2 is the earlier success plus the fallback.
  phone.setStoreAppInstalled(false);
  SdkTools::Download("com.tavik.other");
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "ActivityNotFoundException"));
  ASSERT_EQ(phone.startedActivities().size(), 2u);
  EXPECT_EQ(phone.startedActivities()[1].data, "market://details?id=com.tavik.other");
  EXPECT_EQ(phone.startedActivities()[1].package, "") << "the fallback lets any app take it";
  frames(1);
  // Dots in the package become underscores in the event name. The fallback belongs to the same
  // call, so two calls give two events, not three.
  EXPECT_EQ(events(), (std::vector<std::string>{"Other_Download_com_tavik_other",
                                                "Other_Download_com_tavik_other"}));
}

TEST_F(SdkToolsTest, ShareOtherOpensTheShareSheetAndCatchesItsFailure) {
  startAnalytics();
  ZnSDK::SDKMgr::ShareOther();
  std::string package = engine::Application::identifier();
  EXPECT_TRUE(logged("ShareOther:" + package));
  std::string product = engine::Application::productName();
  engine::AndroidBridge& phone = engine::World::get().service<engine::AndroidBridge>();
  ASSERT_EQ(phone.startedActivities().size(), 1u);
  const engine::AndroidIntent& share = phone.startedActivities()[0];
  // The intent is a plain-text send wrapped in a chooser. Subject and text are built from the
  // product name, and the link in the text ends with the package that was passed in.
  EXPECT_EQ(share.action, "android.intent.action.SEND");
  EXPECT_EQ(share.type, "text/plain");
  EXPECT_EQ(share.chooserTitle, std::optional<std::string>("Share Games"));
  EXPECT_EQ(share.extras.at("android.intent.extra.SUBJECT"), product);
  EXPECT_EQ(share.extras.at("android.intent.extra.TEXT"),
            product + " Great Game. Download Url " + SdkTools::kStoreWebDetails + package);
  EXPECT_NE(share.flags, 0);

  // A phone without a current activity raises on the start; the kit catches and logs it.
  phone.setStaticField(engine::AndroidBridge::kPlayerClass, "currentActivity",
                       engine::AndroidValue::null());
  SdkTools::ShareOther(package);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "NullPointerException"));
  // The count still includes only the first share, so the failed one never got as far as starting
  // an activity.
  EXPECT_EQ(phone.startedActivities().size(), 1u);
}

TEST_F(SdkToolsTest, MoreGameSearchesThePublisher) {
  SdkTools::MoreGame();
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(), "market://search?q=pub:TAVIK");
}

TEST_F(SdkToolsTest, FileMgrSavesReplacesAndReads) {
  startAnalytics();
  ZnSDK::Tools::FileMgr files;
  std::string path = SdkTools::PathForFile("kit_file_test.bin");
  // A file left by an earlier run would make the missing-file checks below fail.
  fs::remove(path);
  EXPECT_FALSE(files.Exists(path));
  EXPECT_EQ(files.ReadFile(path), std::nullopt);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "FileMgr: ReadFile Error:"));
  files.SaveFile({1, 2, 3, 4, 5}, path);
  // The second content is shorter on purpose: reading back exactly two bytes proves that the file
  // was replaced, neither appended to nor partly overwritten.
  files.SaveFile({9, 8}, path);
  EXPECT_TRUE(logged("FileMgr: SaveFile Path:" + path));
  EXPECT_EQ(files.ReadFile(path), (ZnSDK::Tools::FileMgr::Bytes{9, 8}));
  EXPECT_TRUE(logged("FileMgr: ReadFile Path:" + path));
  frames(1);
  // Both events come from the one failed read, a general one and one with the reason; the saves
  // and the good read send none.
  EXPECT_EQ(events(), (std::vector<std::string>{"FireMgr_ReadFile_Failed",
                                                "FireMgr_ReadFile_Failed_FileNotFound"}));
  fs::remove(path);
}

TEST_F(SdkToolsTest, HttpDownloadHandsOverBytesOrNothing) {
  startAnalytics();
  // GetData is a coroutine and needs a component to run on; this one serves as host for both
  // downloads.
  auto* host = ZnSDK::Tools::OrvanThread::Instance();
  auto& http = engine::World::get().service<engine::HttpClient>();
  http.setRoute("http://kit.test/ok", {200, "payload", ""});
  http.setRoute("http://kit.test/missing", {404, "not here", ""});
  ZnSDK::Tools::HttpDownload download;
  std::vector<std::optional<ZnSDK::Tools::HttpDownload::Bytes>> got;
  // The callback gets the bytes on success and nullopt on failure, so it runs in both cases and
  // the vector must end up with two entries.
  auto keep = [&](std::optional<ZnSDK::Tools::HttpDownload::Bytes> b) {
    got.push_back(std::move(b));
  };
  auto ok = engine::start(*host, download.GetData("http://kit.test/ok", keep));
  auto missing = engine::start(*host, download.GetData("http://kit.test/missing", keep));
  // Stops as soon as both downloads are done, but after ten frames at the latest, so a stuck one
  // fails the size check instead of hanging the test.
  for (int i = 0; i < 10 && !(ok.isDone() && missing.isDone()); ++i) frames(1);
  frames(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (ZnSDK::Tools::HttpDownload::Bytes{'p', 'a', 'y', 'l', 'o', 'a', 'd'}));
  EXPECT_EQ(got[1], std::nullopt);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "HttpDownload Error: HTTP 404"));
  // The error text is appended to the failure event, so HTTP 404 appears in its name with the
  // space kept.
  EXPECT_EQ(events(), (std::vector<std::string>{"HttpDownload_Success", "HttpDownload_Failed",
                                                "HttpDownload_Failed_HTTP 404"}));
}

} // namespace
