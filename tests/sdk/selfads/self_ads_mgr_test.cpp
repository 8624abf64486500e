/*
 * Checks how SelfAdsMgr turns XML lists of games into a weighted choice, and how remote lists are
 * versioned, cached and given their pictures. Games lie end to end on a line, each starting at its
 * WeightStart and as long as its weight, and a draw picks a point on it. The tests parse the local
 * list first, because the remote weights start where it ends. Requests are answered from routes
 * set on the HttpClient, and files go to a scratch folder.
 */
#include "sdk/selfads/self_ads_mgr.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/random.h"
#include "engine/net/http_client.h"
#include "engine/platform/app_folders.h"
#include "engine/ui/ui_sprite.h"
#include "sdk/core/analytics.h"
#include "sdk/core/file_mgr.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_tools.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
using ZnSDK::SelfAds::SelfAd;
using ZnSDK::SelfAds::SelfAdRef;
using ZnSDK::SelfAds::SelfAdsMgr;
using ZnSDK::Tools::SdkTools;

// The tag is spelled Pacakge because that is the name the parser looks for. Weight is text so that
// a test can pass something that isn't a number, and the arguments are pasted in unescaped, which
// lets extra carry further tags.
std::string game(const std::string& name, const std::string& package, const std::string& weight,
                 const std::string& extra = "") {
  return "<Game><Name>" + name + "</Name><Pacakge>" + package + "</Pacakge><Weight>" + weight +
         "</Weight>" + extra + "</Game>";
}

// An empty version leaves the Version element out instead of writing an empty one. The games text
// is pasted as it is, so a test can slip in comments or broken entries.
std::string list(const std::string& games, const std::string& version = "") {
  std::string v = version.empty() ? "" : "<Version>" + version + "</Version>";
  return "<GamesConfig>" + v + "<Games>" + games + "</Games></GamesConfig>";
}

class SelfAdsListTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    // A cache folder of its own, so parallel test processes never share files.
    engine::AppFolders::setDataFolder(scratch.root());
    startAnalytics();
    // Has to follow setDataFolder so that the path falls inside the scratch folder.
    cache = SdkTools::PathForFile(SelfAdsMgr::RemoteSelfAdsXMLData);
    fs::remove(cache);
  }
  void TearDown() override {
    fs::remove(cache);
    for (auto& f : made) fs::remove(f);
    KitTest::TearDown();
  }
  engine::testing::ContentFolder scratch;
  SelfAdsMgr& mgr() { return *SelfAdsMgr::Instance(); }
  engine::HttpClient& http() { return world().service<engine::HttpClient>(); }
  std::vector<std::string> names(const SelfAdsMgr::SelfAdList& ads) {
    std::vector<std::string> out;
    for (auto& ad : ads) out.push_back(ad->Name);
    return out;
  }
  bool infoLogged(const std::string& line) const {
    auto lines = infoLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::string cache;
  std::vector<std::string> made;
};

// A covers 0 to 1.5 and B 1.5 to 3. The own package stands between them with weight 4; had it kept
// its place, B would start at 5.5.
TEST_F(SelfAdsListTest, WeightLineRunsLocalThenRemoteAndDropsTheOwnPackage) {
  std::string own = ZnSDK::Config::SDKConfig::Instance().PackageName();
  mgr().ParsingLocalXMLData(
      list(game("A", "p.a", "1.5") + game("Own", own, "4") + game("B", "p.b", "1.5")));
  EXPECT_TRUE(infoLogged("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: " + own));
  EXPECT_TRUE(infoLogged("SelfAds: Local Game:  ,SelfAds: Name: A ,SelfAds: Pacakge: p.a "
                         ",SelfAds: Icon:  ,SelfAds: Image:  ,SelfAds: Weight: 1.5"));
  ASSERT_EQ(names(mgr().SelfAdsList()), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(mgr().SelfAdsList()[1]->WeightStart, 1.5f);
  EXPECT_FLOAT_EQ(mgr().TotalWeight(), 3.0f);
  mgr().ParsingRemoteXMLData(list(game("R", "p.r", "0.5")));
  ASSERT_EQ(mgr().RemoteSelfAdsList().size(), 1u);
  EXPECT_TRUE(mgr().RemoteSelfAdsList()[0]->IsRemote);
  EXPECT_FLOAT_EQ(mgr().RemoteSelfAdsList()[0]->WeightStart, 3.0f);
  EXPECT_FLOAT_EQ(mgr().TotalWeight(), 3.5f);
  // The remote list is emptied before each parse.
  mgr().ParsingRemoteXMLData(list(game("S", "p.s", "2")));
  EXPECT_EQ(names(mgr().RemoteSelfAdsList()), (std::vector<std::string>{"S"}));
  // 3 from the local list plus 2 for S; the 0.5 of R has been taken off again.
  EXPECT_FLOAT_EQ(mgr().TotalWeight(), 5.0f);
}

// A second generator with the same seed predicts the draw. With a total of 3 the draws are 0, 1
// and 2: 0 and 1 fall before 1.5 and give A, 2 gives B, so equal weights don't mean equal chances
// here.
TEST_F(SelfAdsListTest, ChoiceDrawsIntegerPointsOfTheWeightLine) {
  mgr().ParsingLocalXMLData(list(game("A", "p.a", "1.5") + game("B", "p.b", "1.5")));
  std::map<int, std::string> seen;
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    SelfAdsMgr::SetFixedRandomSeed(seed);
    int r = engine::SimpleRandom(static_cast<uint32_t>(seed)).nextInt(3);
    SelfAdRef ad = mgr().GetSelfAd(SelfAdsMgr::ConfigAds());
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Name, r < 2 ? "A" : "B") << "r " << r;
    seen[r] = ad->Name;
  }
  // Guards the test itself: the twelve seeds must reach all three points, or part of the line
  // would go unchecked.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(infoLogged("SelfAds: TotalWeight:3"));

  // A game whose interval holds no integer is reached through the fall-back only.
  mgr().set_SelfAdsList({});
  mgr().ParsingLocalXMLData(list(game("Half", "p.h", "0.5")));
  logs.clear();
  EXPECT_EQ(mgr().GetSelfAd(SelfAdsMgr::ConfigAds())->Name, "Half");
  EXPECT_TRUE(infoLogged("SelfAds: Random Weight Value:0"));

  // A package list naming an unknown game falls through to the weighted choice.
  EXPECT_EQ(mgr().GetSelfAd(SelfAdsMgr::ConfigAds(std::vector<std::string>{"p.none"}))->Name,
            "Half");
  mgr().ParsingRemoteXMLData(list(game("R", "p.r", "2")));
  EXPECT_EQ(mgr().GetSelfAd(SelfAdsMgr::ConfigAds(std::vector<std::string>{"p.r"}))->Name, "R");
  EXPECT_TRUE(infoLogged("SelfAds: Get Self Ad:R at Remote Config"));
}

// With nothing to choose from the result is null, by weight as well as by package, so callers have
// to check. The draw is logged as 0 even with a total of 0.
TEST_F(SelfAdsListTest, EmptyListsChooseNothing) {
  EXPECT_FLOAT_EQ(mgr().TotalWeight(), 0.0f);
  EXPECT_EQ(mgr().GetSelfAd(SelfAdsMgr::ConfigAds()), nullptr);
  EXPECT_EQ(mgr().GetSelfAd(std::string("p.a")), nullptr);
  EXPECT_TRUE(infoLogged("SelfAds: TotalWeight:0"));
  EXPECT_TRUE(infoLogged("SelfAds: Random Weight Value:0"));
}

// Parsing keeps the games read before the failure: in the first case A stays, the comment node
// stops the walk and B is lost. An empty Pacakge counts as a missing one.
TEST_F(SelfAdsListTest, ParseFailuresStopWhereTheyHappenAndAreCounted) {
  struct Case {
    std::string text;
    size_t kept;
    std::string event;
    std::string message;
  };
  for (const Case& c : {
           Case{list(game("A", "p.a", "1") + "<!-- note -->" + game("B", "p.b", "1")), 1,
                "SelfAds_ParsingXMLData_Failed_SelfAds_InvalidNode",
                "a node under Games is not an element"},
           Case{list(game("A", "p.a", "1") + game("B", "p.b", "heavy")), 1,
                "SelfAds_ParsingXMLData_Failed_SelfAds_FormatError", "Weight is not a number"},
           Case{list(game("A", "", "1")), 0, "SelfAds_ParsingXMLData_Failed_SelfAds_MissingPackage",
                "a game has no Pacakge"},
           Case{"<GamesConfig><Games>", 0, "SelfAds_ParsingXMLData_Failed_SelfAds_XmlError",
                "the list is not well-formed XML"},
           Case{"<Other/>", 0, "SelfAds_ParsingXMLData_Failed_SelfAds_MissingNode",
                "no GamesConfig/Games"},
       }) {
    // Traces of the case before are cleared, because the checks below expect exactly two events
    // and no request for each case.
    mgr().set_RemoteSelfAdsList({});
    http().clearRoutes();
    logs.clear();
    mgr().ParsingRemoteXMLData(c.text);
    frames(1);
    EXPECT_EQ(mgr().RemoteSelfAdsList().size(), c.kept) << c.text;
    auto ev = events();
    ASSERT_EQ(ev.size(), 2u) << c.text;
    EXPECT_EQ(ev[0], "SelfAds_ParsingXMLData_Failed");
    // The qualified kind is cut by the service's name limit.
    EXPECT_EQ(ev[1], ZnSDK::Analytics::Analytics::CheckEventNameLength(c.event)) << c.text;
    EXPECT_TRUE(logs.contains(engine::log::Level::Error, "SelfAds: " + c.message)) << c.text;
    EXPECT_TRUE(http().sent().empty()) << "a failed parse starts no download";
  }
}

// Without a cached list even version 0 counts as greater, while a missing or non-numeric version
// is refused. Against a cached 3, version 4 is taken and 3 and 2 are not.
TEST_F(SelfAdsListTest, RemoteValueIsTakenOnlyForAGreaterVersionAndSavedBeforeTheParse) {
  struct Case {
    std::optional<std::string> cached;
    std::string version;
    bool taken;
  };
  for (const Case& c : {
           Case{std::nullopt, "0", true},
           Case{std::nullopt, "", false},
           Case{std::nullopt, "x1", false},
           Case{list("", "3"), "3", false},
           Case{list("", "3"), "4", true},
           Case{list("", "3"), "2", false},
       }) {
    fs::remove(cache);
    if (c.cached) ZnSDK::Tools::FileMgr().SaveFile({c.cached->begin(), c.cached->end()}, cache);
    mgr().set_RemoteSelfAdsList({});
    std::string value = list(game("R", "p.r", "1"), c.version);
    mgr().HandleRemoteSelfGamesConfig(value);
    EXPECT_EQ(mgr().RemoteSelfAdsList().size(), c.taken ? 1u : 0u) << c.version;
    auto bytes = ZnSDK::Tools::FileMgr().ReadFile(cache);
    // When the value is refused, the file is absent or still holds the cached list without games,
    // so the comparison gives false and matches taken.
    EXPECT_EQ(bytes && std::string(bytes->begin(), bytes->end()) == value, c.taken) << c.version;
  }
  // A failing list stays cached, so the same version is not taken again.
  fs::remove(cache);
  std::string broken = list(game("R", "p.r", "1") + "<!-- x -->", "7");
  mgr().HandleRemoteSelfGamesConfig(broken);
  // The version is 7 although the parse failed, because the file was written first. On the second
  // try 7 isn't greater than 7, so no parse runs and no error is logged.
  EXPECT_EQ(mgr().CurRemoteSelfAdsXMLDataVersion(), 7);
  mgr().HandleRemoteSelfGamesConfig(std::nullopt);
  logs.clear();
  mgr().HandleRemoteSelfGamesConfig(broken);
  EXPECT_TRUE(infoLogged("SelfAds: curRemoteSelfAdsXMLDataVersion: 7"));
  EXPECT_TRUE(infoLogged("SelfAds: remoteSelfAdsXMLDataVersion: 7"));
  EXPECT_FALSE(logs.contains(engine::log::Level::Error, "SelfAds: "));
}

TEST_F(SelfAdsListTest, DownloadsFetchWebPicturesOnceAndStayInsideTheCache) {
  auto& web = http();
  web.setRoute("http://pics.test/icon.png", {200, "icon-bytes", ""});
  web.setRoute("http://pics.test/image.png", {200, "image-bytes", ""});
  web.setRoute("http://pics.test/gone.png", {404, "", ""});
  std::string icon = SdkTools::PathForFile("sa_icon.png");
  std::string image = SdkTools::PathForFile("sa_image.png");
  std::string gone = SdkTools::PathForFile("sa_gone.png");
  std::string local = SdkTools::PathForFile("sa_local.png");
  made = {icon, image, gone, local};
  for (auto& f : made) fs::remove(f);
  ZnSDK::Tools::FileMgr().SaveFile({'o', 'l', 'd'}, image);
  // A has one picture to fetch and one already on disk. B has a link that answers 404 and a file
  // link. C's name would step out of the cache folder, which stops the work there, so D's good
  // link isn't asked for.
  std::string games =
      game("A", "p.a", "1",
           "<Icon>sa_icon.png</Icon><IconURL>http://pics.test/icon.png</IconURL>"
           "<Image>sa_image.png</Image><ImageURL>http://pics.test/image.png</ImageURL>") +
      game("B", "p.b", "1",
           "<Icon>sa_gone.png</Icon><IconURL>http://pics.test/gone.png</IconURL>"
           "<Image>sa_local.png</Image><ImageURL>file:///etc/hostname</ImageURL>") +
      game("C", "p.c", "1",
           "<Icon>../escape.png</Icon><IconURL>http://pics.test/icon.png</IconURL>"
           "<Image>x.png</Image>") +
      game("D", "p.d", "1", "<Icon>d.png</Icon><IconURL>http://pics.test/icon.png</IconURL>");
  mgr().ParsingRemoteXMLData(list(games));
  // The worker has to finish the transfers first; the frames then let their results be handled.
  web.waitForWorker();
  frames(3);
  auto read = [](const std::string& path) {
    auto b = ZnSDK::Tools::FileMgr().ReadFile(path);
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
  };
  EXPECT_EQ(read(icon), "icon-bytes");
  EXPECT_EQ(read(image), "old") << "an existing file is not fetched again";
  EXPECT_FALSE(fs::exists(gone)) << "a 404 writes no file";
  EXPECT_FALSE(fs::exists(local)) << "a local link brings no data";
  size_t fetched = web.sent().size();
  EXPECT_EQ(fetched, 2u) << "icon and 404; the existing image, file link and later games not";
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "SelfAds: a remote game's file name"));
  auto ev = events();
  EXPECT_NE(std::find(ev.begin(), ev.end(),
                      ZnSDK::Analytics::Analytics::CheckEventNameLength(
                          "SelfAds_DownloadRemoteData_Failed_InvalidName")),
            ev.end());
  // The refused name's sprite is the default one.
  auto sprite = SelfAd::GetSprite(true, "../escape.png", SelfAd::DefaultIcon);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "DefaultIcon");
}

TEST_F(SelfAdsListTest, DownloadsHonourTheClientsSizeCap) {
  auto& web = http();
  // The limits are copied and one field changed, so the client's other limits stay. The 64-byte
  // body is over the cap of 16 and leaves no file, not even a cut one.
  engine::HttpLimits limits = web.limits();
  limits.maxBytes = 16;
  web.setLimits(limits);
  web.setRoute("http://pics.test/big.png", {200, std::string(64, 'x'), ""});
  std::string icon = SdkTools::PathForFile("sa_big.png");
  made = {icon};
  fs::remove(icon);
  mgr().ParsingRemoteXMLData(list(
      game("A", "p.a", "1", "<Icon>sa_big.png</Icon><IconURL>http://pics.test/big.png</IconURL>")));
  web.waitForWorker();
  frames(3);
  EXPECT_FALSE(fs::exists(icon));
}

// The named sprite comes first, then the default, then null if neither exists. A cached file that
// can't be decoded is different: it gives a blank 10 by 10 sprite and not DefaultIcon.
TEST_F(SelfAdsListTest, SpritesFallBackToThePackagedDefaults) {
  EXPECT_EQ(SelfAd::GetSprite(false, "IconSkyForge", "DefaultIcon")->name(), "IconSkyForge");
  EXPECT_EQ(SelfAd::GetSprite(false, "NoSuchSprite", "DefaultImage2")->name(), "DefaultImage2");
  EXPECT_EQ(SelfAd::GetSprite(false, "NoSuchSprite", "NoDefault"), nullptr);
  std::string junk = SdkTools::PathForFile("sa_junk.png");
  made = {junk};
  ZnSDK::Tools::FileMgr().SaveFile({1, 2, 3}, junk);
  auto blank = SelfAd::GetSprite(true, "sa_junk.png", "DefaultIcon");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->size(), glm::vec2(10.0f, 10.0f));
  EXPECT_EQ(blank->pivot(), glm::vec2(0.0f, 0.0f));
}

TEST_F(SelfAdsListTest, InitReadsThePackagedListAndTheCache) {
  std::string cached =
      list(game("Cached", "p.cached", "2", "<Icon>sa_c_icon</Icon><Image>sa_c_image</Image>"), "5");
  // The cached list has to be on disk before Init, which reads it. The expected names and total
  // depend on the packaged list: its three games weigh 10 together and the cached one adds 2.
  // Changing that list means changing this test.
  ZnSDK::Tools::FileMgr().SaveFile({cached.begin(), cached.end()}, cache);
  mgr().Init();
  frames(1);
  EXPECT_EQ(names(mgr().SelfAdsList()),
            (std::vector<std::string>{"Harbour Run", "Sky Forge", "Moss Lantern"}));
  EXPECT_EQ(names(mgr().RemoteSelfAdsList()), (std::vector<std::string>{"Cached"}));
  EXPECT_FLOAT_EQ(mgr().TotalWeight(), 12.0f);
  EXPECT_EQ(events(),
            (std::vector<std::string>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success"}));
}

} // namespace
