/*
 * Tests the pause screen's more-games panel and the picture downloads behind it against an HTTP
 * server on the local machine. The server answers on its own threads while the test thread
 * alternates between waiting for the client's worker and stepping frames until no request is
 * pending. One test mixes packaged and remote games and draws cards from them; the other tightens
 * the client's limits and checks which downloads leave a file. Files go to a scratch data folder,
 * set before any game list is read.
 */
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/http_client.h"
#include "engine/platform/app_folders.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprite.h"
#include "sdk/core/sdk_tools.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/engine/content/content_folder.h"
#include "tests/ui/ingame/result_fixture.h"
#include "ui/ingame/pause_ui.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using result_testing::ResultTest;
using ZnSDK::SelfAds::MoreSelfAdsPanel;
using ZnSDK::SelfAds::SelfAdsMgr;

// The PNG writer may deliver its output in several pieces, so each is added to the string passed
// as context.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<char*>(data), static_cast<size_t>(size));
}

// A 3x2 picture, so a decoded sprite is told apart from the blank 10x10 one.
std::string png() {
  std::vector<uint8_t> rgba(3 * 2 * 4, 180);
  std::string out;
  // The last argument is the length of a row in bytes: 3 pixels * 4 channels = 12.
  stbi_write_png_to_func(append, &out, 3, 2, 4, rgba.data(), 12);
  return out;
}

// Serves the remote games' pictures on 127.0.0.1 for one test.
class PictureServer {
public:
  PictureServer() {
    std::string picture = png();
    // The picture is captured by value because the handler runs long after this constructor's
    // local is gone.
    m_server.Get(R"(/pic/.*)", [picture](const httplib::Request&, httplib::Response& res) {
      res.set_content(picture, "image/png");
    });
    m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m_mutex);
      // The flag is tested as well as the signal, so a request that arrives after release passes
      // straight through.
      m_release.wait(lock, [&] { return m_released; });
      res.set_content("late", "image/png");
    });
    m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "image/png");
    });
    m_server.Get("/missing",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding comes before the thread starts, so the port is known as soon as a test can call url.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
  }
  ~PictureServer() {
    // Must come first: a handler still waiting in /slow would keep the server from winding down,
    // and the join below would never return.
    release();
    m_server.stop();
    m_thread.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  void release() {
    {
      // The flag changes under the lock so that a handler about to wait cannot miss it. Calling
      // this twice is fine, as the second test does through the destructor.
      std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_release.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_release;
  bool m_released = false;
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

class MoreGamesTest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    // Downloaded pictures land in this test's own folder, so a file left by another run cannot
    // satisfy a check.
    engine::AppFolders::setDataFolder(scratch.root());
  }
  PauseUI& pause() { return *screen("PauseUI")->get<PauseUI>(); }
  MoreSelfAdsPanel* panel() { return engine::World::get().findFirst<MoreSelfAdsPanel>(); }
  engine::testing::ContentFolder scratch;
};

TEST_F(MoreGamesTest, PackagedAndRemoteGamesFillThePauseMoreGamesPanelWithPictures) {
  PictureServer server;
  SelfAdsMgr& mgr = *SelfAdsMgr::Instance();
  mgr.Init();
  ASSERT_EQ(mgr.SelfAdsList().size(), 3u);
  std::string remote = "<GamesConfig><Version>2</Version><Games><Game><Name>Night Ferry</Name>"
                       "<Pacakge>com.tavik.nightferry</Pacakge><Icon>nf_icon.png</Icon><IconURL>" +
                       server.url("/pic/icon") + "</IconURL><Image>nf_image.png</Image><ImageURL>" +
                       server.url("/pic/image") +
                       "</ImageURL><Weight>90</Weight></Game></Games></GamesConfig>";
  mgr.HandleRemoteSelfGamesConfig(remote);
  ASSERT_EQ(mgr.RemoteSelfAdsList().size(), 1u);
  auto& http = engine::World::get().service<engine::HttpClient>();
  // Each round waits for the worker and then gives the world a frame. After 200 rounds the test
  // goes on even if requests are still pending, and the checks below decide.
  for (int i = 0; i < 200 && http.pendingCount() > 0; ++i) {
    http.waitForWorker();
    engine::World::get().stepFrames(1);
  }
  engine::World::get().stepFrames(2);

  pause().MoreGames();
  ASSERT_TRUE(panel());
  EXPECT_FALSE(panel()->gameObject()->findChild("ImgBg/BtnExit")->activeSelf());
  // With weights 5, 3, 2 and 90 the remote game takes most draws; its pictures come from the
  // cache files written by the downloads.
  int remoteCards = 0;
  for (int show = 0; show < 8; ++show) {
    pause().MoreGames();
    for (int card : {1, 2}) {
      ZnSDK::SelfAds::SelfAdRef ad = panel()->CardSelfAd(card);
      ASSERT_TRUE(ad);
      auto* image = panel()
                        ->gameObject()
                        ->findChild(card == 1 ? "ImgBg/BtnGame1/Img" : "ImgBg/BtnGame2/Img")
                        ->get<engine::UiImage>();
      ASSERT_TRUE(image->sprite());
      if (ad->IsRemote) {
        ++remoteCards;
        EXPECT_EQ(image->sprite()->size(), glm::vec2(3, 2));
      } else {
        EXPECT_EQ(image->sprite()->name(), ad->Image);
      }
    }
  }
  // Eight shows of two cards make 16 draws, and the remote game holds 90 of the 100 weight. More
  // than 8 also means that both cards showed it in at least one show.
  EXPECT_GT(remoteCards, 8);
  logs.clear();
  // Which game the card holds depends on the draw, so the expected package is read from the card
  // before the click.
  std::string package = panel()->CardSelfAd(1)->Pacakge;
  panel()->gameObject()->findChild("ImgBg/BtnGame1")->get<engine::UiButton>()->click();
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "Download: " + package));
}

TEST_F(MoreGamesTest, SlowMissingAndOversizedPicturesWriteNoFile) {
  PictureServer server;
  auto& http = engine::World::get().service<engine::HttpClient>();
  engine::HttpLimits limits = http.limits();
  // The time limit is aimed at /slow, which does not answer until released, and the 1000 bytes at
  // /big, which sends 5000.
  limits.timeoutSeconds = 0.3;
  limits.maxBytes = 1000;
  http.setLimits(limits);
  auto entry = [&](const std::string& name, const std::string& path) {
    // No ImageURL is given, so the icon is the one picture each entry offers for download.
    return "<Game><Name>" + name + "</Name><Pacakge>p." + name + "</Pacakge><Icon>" + name +
           ".png</Icon><IconURL>" + server.url(path) + "</IconURL><Image>" + name +
           "_i.png</Image><Weight>1</Weight></Game>";
  };
  SelfAdsMgr::Instance()->ParsingRemoteXMLData("<GamesConfig><Games>" + entry("slow", "/slow") +
                                               entry("big", "/big") + entry("gone", "/missing") +
                                               entry("fine", "/pic/ok") + "</Games></GamesConfig>");
  for (int i = 0; i < 200 && http.pendingCount() > 0; ++i) {
    http.waitForWorker();
    engine::World::get().stepFrames(1);
  }
  engine::World::get().stepFrames(2);
  // Released only after the wait, so it is the client's time limit that has to end the slow
  // request.
  server.release();
  auto exists = [](const std::string& name) {
    return std::filesystem::exists(ZnSDK::Tools::SdkTools::PathForFile(name));
  };
  EXPECT_FALSE(exists("slow.png"));
  EXPECT_FALSE(exists("big.png"));
  EXPECT_FALSE(exists("gone.png"));
  // The control case: the same tight limits still let a small, prompt picture through to its file.
  EXPECT_TRUE(exists("fine.png"));
}

} // namespace
