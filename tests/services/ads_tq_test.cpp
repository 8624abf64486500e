/*
 * Tests the wall of promoted entries from the server's answer to the drawn buttons. One group runs
 * a real HTTP server on the local machine: a start reads the cached Tq.wat, posts a request,
 * merges the answer by package, saves it and downloads the pictures. The other group switches the
 * network off, fills the entry list by hand and checks rectangles, taps and timing. Both work on
 * the static state in AdsTq and GameZn, so a test sets the phase, the screen and the entries
 * before the frame it inspects.
 */
#include "services/ads_tq.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/io/json.h"
#include "engine/net/http_client.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "services/game_interface.h"
#include "services/game_zn.h"
#include "services/zn_ads.h"
#include "tests/services/services_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using services_testing::ServicesTest;
namespace fs = std::filesystem;

// The PNG writer may deliver its output in several pieces, so each call appends to the string
// passed as context.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
}

// Every byte of the image is 200, alpha included. The same size gives the same bytes, which lets
// tests compare a downloaded file with png(60, 60).
std::string png(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// The wall server on 127.0.0.1 for one test: it keeps the last request's body and headers,
// answers the wall request with what the test set and serves two pictures.
class WallServer {
public:
  // The handlers are registered and the port is bound before the thread starts, so url() is valid
  // as soon as the constructor returns.
  WallServer() {
    m_server.Post("/tq", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(m_mutex);
      m_body = req.body;
      m_headers.clear();
      for (const auto& [k, v] : req.headers) m_headers[k] = v;
      ++m_posts;
      // Holds a slow answer back until release(). The wait gives up the mutex, so answer() and
      // further requests still get through meanwhile. Status and body are read after the wait and
      // are those set last.
      if (m_slow) m_release.wait(lock, [&] { return m_released; });
      res.status = m_status;
      res.set_content(m_answer, "application/json");
    });
    m_server.Get(R"(/img/(\w+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
      // The picture's name picks the reply: "missing" gives a 404, "card" a 200 x 100 picture, and
      // other names a 60 x 60 one.
      if (req.matches[1] == "missing") {
        res.status = 404;
        return;
      }
      res.set_content(req.matches[1] == "card" ? png(200, 100) : png(60, 60), "image/png");
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
  }
  // The release must come first: a handler still waiting would keep the server's thread from
  // ending, and join() would block.
  ~WallServer() {
    release();
    m_server.stop();
    m_thread.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  void answer(std::string body, int status = 200, bool slow = false) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(body);
    m_status = status;
    m_slow = slow;
  }
  // The flag is set under the lock and the waiters are woken after it is dropped. The flag stays
  // set, so later slow answers are not held.
  void release() {
    {
      std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_release.notify_all();
  }
  std::string body() {
    std::lock_guard lock(m_mutex);
    return m_body;
  }
  std::map<std::string, std::string> headers() {
    std::lock_guard lock(m_mutex);
    return m_headers;
  }

private:
  // Guards the prepared answer and the recorded request, which the test thread and the server's
  // threads both use. The port needs no guard, as it is written before the thread starts.
  std::mutex m_mutex;
  std::condition_variable m_release;
  std::string m_answer;
  int m_status = 200;
  bool m_slow = false;
  bool m_released = false;
  std::string m_body;
  std::map<std::string, std::string> m_headers;
  int m_posts = 0;
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

// Builds a strip entry, adtype 0, with the package used as its name too. The texts go in
// unescaped, so they must not contain XML markup.
std::string ad(const std::string& package, const std::string& img, const std::string& file,
               const std::string& extra = "") {
  return "<ad><adtype>0</adtype><name>" + package + "</name><package>" + package +
         "</package><img>" + img + "</img><filename>" + file + "</filename>" + extra + "</ad>";
}

// The JSON writer escapes the XML, then its opening brace is cut off and replaced by one followed
// by rc. As rc goes in as raw text, a caller can pass 0, a quoted "0" or something that is no
// number.
std::string envelope(const std::string& xml, const std::string& rc = "0") {
  engine::Value v = engine::Value::object();
  v.set("msg", "ok");
  v.set("data", xml);
  std::string text = engine::json::write(v);
  return "{\"rc\": " + rc + ", " + text.substr(1);
}

class WallTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Must be in place before startWall(), which sends the request.
    AdsTq::Server = server.url("/tq");
    GameZn::packageName = "com.tavik.vantorel";
  }
  void TearDown() override {
    engine::Screen::reset();
    ServicesTest::TearDown();
  }
  // A start of the wall component, as at the start of a run: the cached wall, then the request.
  ZnAds* startWall() {
    // A new manager forgets the entries held in memory, so what is known at this point can come
    // only from the cached file. That makes a second call in one test act as a second run.
    AdsTq::gameTqManager = std::make_unique<GameTqManager>();
    auto* wall = world().createObject("Wall")->add<ZnAds>();
    // The stand-by pictures are 30 and 20 pixels wide, unlike the served 60 and 200, so a size
    // tells which one is in use.
    wall->gameImg = engine::Texture::create(30, 30);
    wall->gameClose = engine::Texture::create(20, 20);
    world().stepFrames(1);
    settle();
    return wall;
  }
  // Until every request and download has completed and the textures are reloaded.
  void settle() {
    // A finished request resumes its sequence a frame later, which may start the next ones.
    auto& http = world().service<engine::HttpClient>();
    // Ends after three frames in a row without a pending request. A busy frame sets the count back
    // to 0, and the limit of 400 frames keeps a request that never ends from hanging the test.
    for (int i = 0, idle = 0; i < 400 && idle < 3; ++i) {
      http.waitForWorker();
      world().stepFrames(1);
      idle = http.pendingCount() == 0 ? idle + 1 : 0;
    }
  }
  std::string file(const std::string& name) {
    // An absent file reads as "(none)", so it cannot be mistaken for an empty one.
    return engine::Files::readAllText(FileManager::PathForFile(name)).value_or("(none)");
  }
  std::vector<std::string> packages() {
    std::vector<std::string> out;
    for (auto& e : AdsTq::gameTqManager->gameTqS) out.push_back(e.package);
    return out;
  }

  WallServer server;
};

TEST_F(WallTest, TheFirstRunPostsTheBodyWithNoHeadersOfItsOwnAndTheNextSendsTheCachedId) {
  // Wider than high, so the body must say "landscape".
  engine::Screen::setSize(1280, 720);
  server.answer(envelope("<game><id>5</id></game>"));
  startWall();
  auto body = engine::json::parse(server.body());
  ASSERT_TRUE(body) << server.body();
  // Without a cached wall there is no id to send, and -1 stands in for it.
  EXPECT_EQ((*body)["AdsTqVersion"].stringOr(""), "-1");
  EXPECT_TRUE((*body)["Language"].isNumber());
  EXPECT_EQ((*body)["PackageName"].stringOr(""), "com.tavik.vantorel");
  EXPECT_EQ((*body)["orientation"].stringOr(""), "landscape");
  EXPECT_EQ((*body)["Test"].stringOr(""), "False");
  for (const char* key : {"ServerVersion", "AppVersion", "ApiLevel", "Platform"})
    EXPECT_TRUE((*body)[key].isString()) << key;
  // Host and Content-Length belong to the transport, and httplib's server adds the REMOTE_ and
  // LOCAL_ entries itself. A header beyond these would come from the wall's own request.
  for (const auto& [name, value] : server.headers()) {
    bool transport = name == "Host" || name == "Content-Length" || name.starts_with("REMOTE_") ||
                     name.starts_with("LOCAL_");
    EXPECT_TRUE(transport) << name << ": " << value;
  }
  EXPECT_EQ(AdsTq::ret, 0);
  EXPECT_EQ(file("Tq.wat"), "<game><id>5</id></game>");
  // The second start finds id 5 in the file saved by the first and sends it as the version.
  startWall();
  EXPECT_EQ((*engine::json::parse(server.body()))["AdsTqVersion"].stringOr(""), "5");
}

TEST_F(WallTest, AnswersMergeByPackageAndEveryEntrysPictureIsFetchedAgain) {
  // Two entries share one package. They must end up as a single entry that carries the later file
  // name, one.png.
  std::string first = "<game><id>1</id><ads>" +
                      ad("https://a.example/one", server.url("/img/one.png"), "one_old.png") +
                      ad("https://a.example/one", server.url("/img/one.png"), "one.png") +
                      "</ads></game>";
  server.answer(envelope(first));
  startWall();
  EXPECT_EQ(packages(), (std::vector<std::string>{"https://a.example/one"}));
  EXPECT_EQ(AdsTq::gameTqManager->gameTqS[0].filename, "one.png");
  EXPECT_EQ(file("one.png"), png(60, 60));
  ASSERT_TRUE(AdsTq::gameTqManager->gameTqS[0].texture);
  EXPECT_EQ(AdsTq::gameTqManager->gameTqS[0].texture->width(), 60);

  // The next run: the cache, then a new package appended after it; both pictures fetched.
  fs::remove(FileManager::PathForFile("one.png"));
  std::string second = "<game><id>2</id><ads>" +
                       ad("https://a.example/two", server.url("/img/two.png"), "two.png") +
                       "</ads></game>";
  // Here rc is the text "0" instead of the number, which is accepted as well.
  server.answer(envelope(second, "\"0\""));
  startWall();
  EXPECT_EQ(packages(),
            (std::vector<std::string>{"https://a.example/one", "https://a.example/two"}));
  EXPECT_EQ(file("one.png"), png(60, 60));
  EXPECT_EQ(file("two.png"), png(60, 60));
  // The file holds the latest answer exactly as it was sent, not the merged list, although both
  // entries are in memory.
  EXPECT_EQ(file("Tq.wat"), second);
}

TEST_F(WallTest, AServedWallIsCachedWithItsPicturesAndDrawnByPhase) {
  // Written out by hand because ad() makes strip entries only, and a card needs adtype 1.
  std::string card = "<ad><adtype>1</adtype><package>https://a.example/card</package><img>" +
                     server.url("/img/card.png") + "</img><filename>card.png</filename></ad>";
  std::string xml = "<game><id>4</id><MenuShowPos>10,20</MenuShowPos><PlayShowPos>0,400"
                    "</PlayShowPos><ads>" +
                    ad("https://a.example/one", server.url("/img/one.png"), "one.png") + card +
                    "</ads></game>";
  server.answer(envelope(xml));
  GameZn::gameState = GameStateZn::MENU;
  startWall();
  EXPECT_EQ(file("Tq.wat"), xml);
  EXPECT_EQ(file("one.png"), png(60, 60));
  EXPECT_EQ(file("card.png"), png(200, 100));
  // Steps a frame first, so that the draw list reflects the phase set just before the call.
  auto textures = [&] {
    world().stepFrames(1);
    std::vector<engine::gui::Rect> out;
    for (auto& c : engine::gui::lastDrawList())
      if (c.kind == engine::gui::DrawKind::Texture) out.push_back(c.rect);
    return out;
  };
  auto menu = textures();
  ASSERT_EQ(menu.size(), 3u) << "the strip's button, the card and its close button";
  EXPECT_EQ(menu[0].x, 10);
  EXPECT_EQ(menu[0].y, 20);
  EXPECT_EQ(menu[1].width, 200);
  EXPECT_EQ(menu[1].x, 300);
  // In play the strip moves from MenuShowPos to PlayShowPos, hence the y of 400, and the card with
  // its close button goes away.
  GameZn::gameState = GameStateZn::GAMEPLAY;
  auto play = textures();
  ASSERT_EQ(play.size(), 1u) << "no card in play";
  EXPECT_EQ(play[0].y, 400);
}

TEST_F(WallTest, FaultyAnswersLeaveTheCacheAndThePicturesAsTheyWere) {
  std::string good = "<game><id>3</id><ads>" +
                     ad("https://a.example/one", server.url("/img/one.png"), "one.png") +
                     "</ads></game>";
  server.answer(envelope(good));
  startWall();
  ASSERT_EQ(file("Tq.wat"), good);
  // Plain text in place of the picture acts as a marker: if a faulty answer started a download, it
  // would be overwritten.
  engine::Files::writeAllText(FileManager::PathForFile("one.png"), "old picture");
  struct Case {
    const char* what;
    std::string body;
    int status = 200;
    bool slow = false;
  };
  Case cases[] = {
      {"a bad id", envelope("<game><id>x3</id></game>")},
      {"not JSON", "<html>busy</html>"},
      {"rc not 0", envelope(good, "7")},
      {"rc not a number", envelope(good, "\"ok\"")},
      {"no rc", "{\"msg\": \"ok\", \"data\": \"<game/>\"}"},
      {"data not XML", envelope("<game><id>4</id>")},
      {"data not a text", "{\"rc\": 0, \"msg\": \"ok\", \"data\": 12}"},
      {"status 500", envelope(good), 500},
      {"a slow answer", envelope(good), 200, true},
      {"an oversized body", envelope(good + std::string(3000, ' '))},
  };
  // Set after the good answer has been handled. The 0.5 s timeout makes the held answer fail, and
  // 3000 added spaces exceed the 2000 bytes allowed.
  engine::HttpLimits limits;
  limits.timeoutSeconds = 0.5;
  limits.maxBytes = 2000;
  world().service<engine::HttpClient>().setLimits(limits);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer(c.body, c.status, c.slow);
    // Each case starts with a new manager, so the id of 3 checked below must have been read from
    // the cached file again.
    startWall();
    EXPECT_EQ(file("Tq.wat"), good);
    EXPECT_EQ(file("one.png"), "old picture");
    EXPECT_EQ(AdsTq::gameTqManager->id, 3) << "the cached wall stays in use";
  }
  // Lets the handler held since the slow case finish.
  server.release();
}

TEST_F(WallTest, ServerFileNamesAndLinksNameOnlyPlainFilesAndWebPictures) {
  // The place that "../wall_escape.png" would lead to from the data folder. A file left there by
  // an earlier run is removed, since it would make the check below fail.
  fs::path outside = fs::path(m_dataFolder).parent_path() / "wall_escape.png";
  fs::remove(outside);
  std::string wall = "<game><id>9</id><ads>" +
                     ad("https://a.example/up", server.url("/img/up.png"), "../wall_escape.png") +
                     ad("https://a.example/local", "file:///etc/hostname", "local.png") +
                     ad("https://a.example/gone", server.url("/img/missing.png"), "gone.png") +
                     "</ads></game>";
  engine::Files::writeAllText(FileManager::PathForFile("gone.png"), "earlier picture");
  server.answer(envelope(wall));
  startWall();
  // A refused name or link affects just its own entry; the answer as a whole is still cached.
  EXPECT_EQ(file("Tq.wat"), wall);
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(engine::Files::exists(FileManager::PathForFile("local.png")));
  EXPECT_EQ(file("gone.png"), "earlier picture") << "a failed download keeps the old picture";
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "is not a plain file name"));
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "not http or https"));
  // The "gone" entry is left out because a file does exist under its name.
  for (auto& e : AdsTq::gameTqManager->gameTqS)
    if (e.package != "https://a.example/gone") {
      EXPECT_FALSE(e.texture) << e.package;
    }
}

TEST_F(WallTest, WallFilesLieBesideTheAppsDataFolderAndOnlyPlainNamesNameOne) {
  EXPECT_EQ(FileManager::PathForFile("Tq.wat"), m_dataFolder + "/Tq.wat");
  // An empty name, the parent folder and names with either kind of slash give an empty path.
  for (const char* name : {"", "..", "a/b.png", "../up.png", "a\\b"})
    EXPECT_EQ(FileManager::PathForFile(name), "") << name;
  // An empty path, which is what a refused name yields, makes the save report failure, and reading
  // an absent file gives no value.
  EXPECT_FALSE(FileManager::SaveNativeFile({1, 2}, ""));
  EXPECT_FALSE(FileManager::ReadFile(FileManager::PathForFile("none.png")));
}

TEST_F(WallTest, XmlFieldsReadPositionsAloneAndBooleansInAnyCase) {
  struct Case {
    const char* pos;
    glm::vec2 expected;
  };
  // A new manager starts at 25, 25, and a part that cannot be read keeps its 25. "30,a" thus gives
  // 30, 25. Reading stops at the first bad part, so "b,40" leaves y at 25 too. Spaces are trimmed
  // and a third number is ignored.
  for (auto [pos, expected] :
       {Case{"30, 40", {30, 40}}, Case{" 30 ,40,7", {30, 40}}, Case{"30,a", {30, 25}},
        Case{"30", {30, 25}}, Case{"b,40", {25, 25}}}) {
    AdsTq::gameTqManager = std::make_unique<GameTqManager>();
    EXPECT_TRUE(
        AdsTq::ParseWeaponsXml(std::string("<game><MenuShowPos>") + pos + "</MenuShowPos></game>"));
    EXPECT_EQ(AdsTq::gameTqManager->menuShowPos, expected) << pos;
  }
  AdsTq::gameTqManager = std::make_unique<GameTqManager>();
  // Mixes good and bad values: " TRUE " is read despite its case and spaces, the unreadable
  // showcount stays at 2, and the unknown element adds no entry.
  EXPECT_TRUE(AdsTq::ParseWeaponsXml(
      "<game><ads><ad><package>p</package><MenuShow>yes</MenuShow><StoreShow> TRUE </StoreShow>"
      "<PlayShow>False</PlayShow><showcount>x</showcount><adtype>1</adtype></ad><other/></ads>"
      "</game>"));
  ASSERT_EQ(AdsTq::gameTqManager->gameTqS.size(), 1u);
  const GameTq& e = AdsTq::gameTqManager->gameTqS[0];
  EXPECT_TRUE(e.bMenuShow);
  EXPECT_TRUE(e.bStoreShow);
  EXPECT_FALSE(e.bPlayShow);
  EXPECT_EQ(e.showcount, 2);
  EXPECT_EQ(e.adtype, 1);
  // A bad id stops the parse; what came before it stays merged.
  EXPECT_FALSE(AdsTq::ParseWeaponsXml("<game><ads><ad><package>q</package></ad></ads><id>?</id>"
                                      "<ads><ad><package>r</package></ad></ads></game>"));
  // The entries are p and q. The parse ended at the bad id before it came to r.
  EXPECT_EQ(AdsTq::gameTqManager->gameTqS.size(), 2u);
}

// The drawing, on a wall set up by hand and with no server.
class WallDrawTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Requests are still recorded by the client, which lets a test read the body without a server.
    world().service<engine::HttpClient>().setNetworkEnabled(false);
    AdsTq::Server = "https://wall.example/tq";
  }
  void TearDown() override {
    engine::Screen::reset();
    ServicesTest::TearDown();
  }
  ZnAds* start(int width, int height) {
    engine::Screen::setSize(width, height);
    auto* wall = world().createObject("Wall")->add<ZnAds>();
    wall->gameImg = engine::Texture::create(60, 60);
    wall->gameClose = engine::Texture::create(45, 46);
    world().stepFrames(1);
    return wall;
  }
  // A width of 0 leaves the entry without a texture, so the wall draws its default picture for it.
  // The tests add entries after start().
  void entry(int adtype, int w, int h, const std::string& package) {
    GameTq e;
    e.adtype = adtype;
    e.package = package;
    e.texture = w ? engine::Texture::create(w, h) : nullptr;
    AdsTq::gameTqManager->gameTqS.push_back(e);
  }
  std::vector<engine::gui::Rect> drawn() {
    world().stepFrames(1);
    std::vector<engine::gui::Rect> out;
    for (auto& c : engine::gui::lastDrawList())
      if (c.kind == engine::gui::DrawKind::Texture) out.push_back(c.rect);
    return out;
  }
  // Input counts y from the bottom and the drawing from the top, so the height is flipped: 213
  // from the top of a 480 screen is 267. Press and release fall on separate frames, so the wall
  // sees both.
  void tap(float x, float yFromTop) {
    auto& input = engine::Input::get();
    int id = input.freeFingerId();
    input.touchBegin(id, x, static_cast<float>(engine::Screen::height()) - yFromTop);
    world().stepFrames(1);
    input.touchEnd(id);
    world().stepFrames(1);
  }
  // Counts the log lines that name exactly this link, as the trace of a link being opened.
  int opened(const std::string& url) {
    int n = 0;
    for (auto& l : logs.lines(engine::log::Level::Info)) n += l == "application: open " + url;
    return n;
  }
};

TEST_F(WallDrawTest, TheSetUpLogsWhatTheWallLacksAndGoesOn) {
  GameZn::packageName = "test";
  GameInterface::gameInterface.reset();
  start(800, 480);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "Package Name Not Set"));
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "GameInterface Not Set"));
  EXPECT_EQ(ZnAds::znAds.get(), world().findFirst<ZnAds>());
  // Both errors are logged, yet the request still goes out, with the package name as it was set.
  auto body = engine::json::parse(world().service<engine::HttpClient>().sent().back().body);
  ASSERT_TRUE(body);
  EXPECT_EQ((*body)["PackageName"].stringOr(""), "test");
}

TEST_F(WallDrawTest, TheStripScalesByWidthAndLaysButtonsOutByPhase) {
  GameZn::gameState = GameStateZn::MENU;
  start(1600, 900);
  // The scale is 1600 / 800 = 2. Both axes use it: the height would give 900 / 480 = 1.875
  // instead.
  EXPECT_FLOAT_EQ(ZnAds::xScale, 2);
  EXPECT_FLOAT_EQ(ZnAds::yScale, 2);
  entry(0, 0, 0, "https://a.example/one");
  entry(0, 0, 0, "com.tavik.other");
  auto rects = drawn();
  ASSERT_EQ(rects.size(), 2u);
  // The default origin of 25, 25 doubled.
  EXPECT_EQ(rects[0].x, 50);
  EXPECT_EQ(rects[0].y, 50);
  EXPECT_EQ(rects[0].width, 120) << "the default picture, 60 x 60 reference units";
  EXPECT_EQ(rects[1].x - (rects[0].x + rects[0].width), 10);
  tap(60, 60);
  EXPECT_EQ(opened("https://a.example/one"), 1);
  // The second button begins at 50 + 120 + 10 = 180, so this tap at 190 lands on it.
  tap(rects[1].x + 10, 60);
  EXPECT_EQ(opened("com.tavik.other"), 0) << "a store package id is no link";
}

TEST_F(WallDrawTest, ButtonsFollowThePhasesFlagAndOriginAndNoCardDrawsInGameplay) {
  start(800, 480);
  AdsTq::gameTqManager->playShowPos = {0, 410};
  entry(0, 120, 40, "https://a.example/a");
  entry(0, 80, 40, "https://a.example/b");
  entry(1, 200, 100, "https://a.example/card");
  GameZn::gameState = GameStateZn::GAMEPLAY;
  auto rects = drawn();
  ASSERT_EQ(rects.size(), 2u) << "two buttons and no card";
  EXPECT_EQ(rects[0].x, 0);
  EXPECT_EQ(rects[0].y, 410);
  // The first button's width of 120 plus a gap of 5, at scale 1.
  EXPECT_EQ(rects[1].x, 125);
  AdsTq::gameTqManager->gameTqS[1].bPlayShow = false;
  EXPECT_EQ(drawn().size(), 1u);
  // Out of play the card opens at once, centred, with its close button.
  GameZn::gameState = GameStateZn::PAUSE;
  rects = drawn();
  // One strip button, the card and its close button. The entry whose play flag was switched off
  // stays hidden in the pause phase too.
  ASSERT_EQ(rects.size(), 3u);
  // Centred on the screen: (800 - 200) / 2 = 300 across and (480 - 100) / 2 = 190 down.
  EXPECT_EQ(rects[1].x, 300);
  EXPECT_EQ(rects[1].y, 190);
  // The close button sits in the card's top right corner: 300 + 200 - 45 = 455.
  EXPECT_EQ(rects[2].x, 455);
  EXPECT_EQ(rects[2].y, 190);
}

TEST_F(WallDrawTest, ACardOpensAfterItsIntervalAtMostShowcountTimes) {
  GameZn::gameState = GameStateZn::MENU;
  start(800, 480);
  entry(1, 200, 100, "https://a.example/card");
  EXPECT_EQ(drawn().size(), 2u) << "shown at start";
  tap(400, 240);
  EXPECT_EQ(opened("https://a.example/card"), 1) << "a click on the card opens its link";
  EXPECT_EQ(drawn().size(), 2u) << "and the card stays";
  // The button covers 455 to 500 across and 190 to 236 down, which lies inside the card. It must
  // therefore take the tap before the card does, or the link would open again.
  tap(477, 213); // the close button
  EXPECT_EQ(drawn().size(), 0u);
  EXPECT_EQ(opened("https://a.example/card"), 1) << "the close is not a click on the card";
  // The two advances bracket a wait of about 180 s counted from the close: still shut after 179 s,
  // open once 1.5 s more have passed.
  world().advance(179);
  EXPECT_EQ(drawn().size(), 0u);
  world().advance(1.5);
  EXPECT_EQ(drawn().size(), 2u);
  EXPECT_EQ(AdsTq::gameTqManager->gameTqS[0].hasShowCount, 2);
  tap(477, 213);
  // The card has now opened twice, which is its showcount, so even 400 s do not bring it back.
  world().advance(400);
  EXPECT_EQ(drawn().size(), 0u);
}

} // namespace
