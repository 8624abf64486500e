/*
 * Exercises HttpClient against a real server on the loopback address, against local files and
 * against made-up routes. A request is started with get() or post(), carried out, and completed
 * during a later world step, which is when its status, text and error become readable;
 * downloadText() instead returns its result at once. LoopbackServer runs on its own thread, so
 * what it shares with the test is guarded by a mutex. The tests cover limits, redirects, refused
 * addresses, an unusable network library and a reset with requests still pending.
 */
#include "engine/net/http_client.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/curl_library.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/files.h"
#include "engine/scene/sequence.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

using testing::LogCapture;

// A real server on 127.0.0.1 for the duration of one test. The slow route holds its answer
// until the test releases it, so time-outs are reached without sleeping.
class LoopbackServer {
public:
  // The handlers are registered before the thread starts, and the port is bound on the
  // constructing thread, so url() can be used as soon as the constructor returns.
  LoopbackServer() {
    m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello there", "text/plain");
    });
    m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "application/octet-stream");
    });
    // The provider is called again with a growing offset and sends 1000 bytes each time until it
    // reaches 20000. A chunked answer does not announce its length, so the client can only notice
    // the excess while receiving, unlike with /big.
    m_server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t offset, httplib::DataSink& sink) {
                                         if (offset >= 20000) {
                                           sink.done();
                                           return true;
                                         }
                                         std::string chunk(1000, 'y');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    // Redirects to itself, so only the client's redirect limit ends it.
    m_server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/loop");
    });
    m_server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m_mutex);
      // The predicate covers a release that came before the request: the wait then returns at once
      // instead of missing the notification.
      m_release.wait(lock, [&] { return m_released; });
      res.set_content("late", "text/plain");
    });
    // Answers with a fixed text and keeps the headers and body for the test to read. The lock is
    // needed because handlers run on the server's threads.
    m_server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_mutex);
      m_postHeaders = req.headers;
      m_postBody = req.body;
      res.set_content("got it", "text/plain");
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
  }
  ~LoopbackServer() {
    // The order matters: a handler still waiting in /slow has to be let go before the server can
    // finish, and the thread must be joined before its std::thread is destroyed, which would
    // otherwise end the process.
    release();
    m_server.stop();
    m_thread.join();
  }
  // The flag is set under the lock so that a waiting handler cannot miss it; the lock is dropped
  // before the notification so that the woken thread need not wait for it. Calling this twice does
  // no harm.
  void release() {
    {
      std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_release.notify_all();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Returns a copy made under the lock, so the caller does not share it with a handler.
  httplib::Headers postHeaders() {
    std::lock_guard lock(m_mutex);
    return m_postHeaders;
  }
  std::string postBody() {
    std::lock_guard lock(m_mutex);
    return m_postBody;
  }

private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_release;
  bool m_released = false;
  httplib::Headers m_postHeaders;
  std::string m_postBody;
};

class HttpClientTest : public testing::WorldTest {
protected:
  HttpClient& http() { return World::get().service<HttpClient>(); }
  // Lets the worker finish, then runs one frame so the completion reaches the main thread.
  void finish() {
    http().waitForWorker();
    world().step(1.0 / 60.0);
  }
};

TEST_F(HttpClientTest, RoundTripCompletesOnTheMainThreadDuringAFrame) {
  LoopbackServer server;
  auto request = http().get(server.url("/hello"));
  bool called = false;
  std::thread::id callbackThread;
  // The callback captures locals by reference, so it has to run before the test body ends; the
  // step below makes it do so.
  request->onDone([&](const HttpRequest& r) {
    called = true;
    callbackThread = std::this_thread::get_id();
    EXPECT_EQ(r.text(), "hello there");
  });
  // After this the transfer is over, yet the request must not count as done until a frame has run.
  http().waitForWorker();
  EXPECT_FALSE(request->isDone()) << "completion must wait for the frame";
  world().step(1.0 / 60.0);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->error(), "");
  EXPECT_TRUE(called);
  // The callback must run on the thread that steps the world, not on the worker, so game code can
  // touch the world from it.
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FailuresAgainstALocalServer) {
  LoopbackServer server;
  // Only the held route may time out: it gets a short bound, the answering routes the default
  // one, which a loaded machine does not reach.
  HttpLimits limits;
  limits.maxBytes = 1000;
  limits.maxRedirects = 3;
  HttpLimits held = limits;
  held.timeoutSeconds = 0.3;

  struct Case {
    std::string path;
    int status;
    std::string errorPart;
  };
  // The status received is kept even when the request fails afterwards: an answer that is too
  // large still shows 200 and the endless redirect 302. Status 0 means that no answer arrived. The
  // text edirect matches with a capital or a small r.
  const Case cases[] = {
      {"/missing", 404, "HTTP 404"},
      {"/big", 200, "larger than 1000 bytes"},
      {"/big-chunked", 200, "larger than 1000 bytes"},
      {"/loop", 302, "edirect"},
      {"/slow", 0, "timed out"},
  };
  LogCapture log;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const Case& c : cases) {
    // Limits are set before each request, so requests that are under way together can have
    // different ones. Only /slow gets the bound of 0.3 seconds.
    http().setLimits(c.path == "/slow" ? held : limits);
    requests.push_back(http().get(server.url(c.path)));
  }
  finish();
  // The release comes after finish(); done earlier, it would let /slow answer and the time-out
  // would not be reached.
  server.release();
  for (size_t i = 0; i < requests.size(); ++i) {
    const Case& c = cases[i];
    auto& r = requests[i];
    ASSERT_TRUE(r->isDone()) << c.path;
    EXPECT_FALSE(r->ok()) << c.path;
    EXPECT_EQ(r->status(), c.status) << c.path;
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.path << ": " << r->error();
  }
  EXPECT_EQ(requests[0]->text(), "no such page") << "a non-2xx body is kept";
  // A body over the limit is not handed out in part.
  EXPECT_TRUE(requests[1]->bytes().empty());
  EXPECT_TRUE(log.contains(log::Level::Warning, "HTTP 404"));
}

TEST_F(HttpClientTest, FollowsARedirectWithinTheLimit) {
  LoopbackServer server;
  auto r = http().get(server.url("/hop"));
  // The client follows the redirect within the same request, so one finish() is enough for both
  // transfers.
  finish();
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "hello there");
}

TEST_F(HttpClientTest, ConnectionRefused) {
  // A port bound but not listening refuses connections, and stays ours for the whole test so
  // no other process on the machine can start listening on it meanwhile.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port field is still zero, so the system picks a free port; getsockname() then reads back
  // which one.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const int port = ntohs(addr.sin_port);
  HttpLimits limits;
  limits.timeoutSeconds = 5;
  http().setLimits(limits);
  LogCapture log;
  auto r = http().get("http://127.0.0.1:" + std::to_string(port) + "/x");
  finish();
  ASSERT_TRUE(r->isDone());
  EXPECT_FALSE(r->ok());
  // No HTTP answer was received, so there is no status, only an error text.
  EXPECT_EQ(r->status(), 0);
  EXPECT_FALSE(r->error().empty());
  ::close(fd);
}

TEST_F(HttpClientTest, PostSendsTheRawBodyWithNoContentTypeOfOurs) {
  LoopbackServer server;
  const std::string body = "{\"Package\":\"com.tavik.vantorel\",\"Language\":10}";
  auto r = http().post(server.url("/echo"), body);
  finish();
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "got it");
  EXPECT_EQ(server.postBody(), body);
  auto headers = server.postHeaders();
  // libcurl adds a form Content-Type and an Accept header to a POST by default, and may add Expect
  // for large bodies, so the client has to suppress them.
  for (const char* absent : {"Content-Type", "Accept", "Expect"})
    EXPECT_EQ(headers.count(absent), 0u) << absent;
  ASSERT_EQ(headers.count("Content-Length"), 1u);
  // The length is counted in bytes of the body as passed in, which also shows that nothing was
  // appended.
  EXPECT_EQ(headers.find("Content-Length")->second, std::to_string(body.size()));
}

TEST_F(HttpClientTest, SequenceWaitsForTheRequest) {
  LoopbackServer server;
  GameObject* host = world().createObject("Host");
  auto* recorder = host->add<testing::Recorder>();
  std::string seen;
  // A coroutine made from a lambda reaches the captures through the lambda object, so body is a
  // named local that lives until the sequence has ended.
  auto body = [&]() -> Routine {
    auto r = World::get().service<HttpClient>().get(server.url("/hello"));
    co_await wait::until(r);
    seen = r->text();
  };
  start(*recorder, body());
  EXPECT_EQ(seen, "");
  // This frame completes the request; the waiting sequence sees that only on the next one.
  finish();
  // The sequence resumes at the frame step after the completion landed.
  world().step(1.0 / 60.0);
  EXPECT_EQ(seen, "hello there");
}

TEST_F(HttpClientTest, LocalFilesByPathAndFileUrl) {
  testing::ContentFolder scratch;
  const std::filesystem::path folder = scratch.root();
  // Local reads stay inside the data folder (and the packaged files).
  AppFolders::setDataFolder(scratch.root());
  std::string path = (folder / "appConfig.json").string();
  ASSERT_TRUE(Files::writeAllText(path, "{\"a\":1}"));

  LogCapture log;
  auto plain = http().get(path);
  auto url = http().get("file://" + path);
  auto missing = http().get((folder / "nope.json").string());
  auto odd = http().get("ftp://127.0.0.1/file");
  // Local reads follow the same rule as network ones: the result appears with the next step,
  // though no worker has to be waited for here.
  EXPECT_FALSE(plain->isDone());
  world().step(1.0 / 60.0);
  EXPECT_TRUE(plain->ok());
  EXPECT_EQ(plain->text(), "{\"a\":1}");
  EXPECT_TRUE(url->ok());
  EXPECT_EQ(url->text(), "{\"a\":1}");
  EXPECT_FALSE(missing->ok());
  EXPECT_FALSE(odd->ok());
  EXPECT_NE(odd->error().find("unsupported"), std::string::npos);

  EXPECT_EQ(http().downloadText("file://" + path), "{\"a\":1}");
  // The blocking call reports failure as nullopt, not as blank text.
  EXPECT_EQ(http().downloadText((folder / "nope.json").string()), std::nullopt);
}

TEST_F(HttpClientTest, LocalAddressesStayInsideThePackagedAndDataFolders) {
  testing::ContentFolder content;
  content.project(R"({"scenes": []})");
  content.write("streaming/appConfig.json", "packaged");
  // The content is opened first, because the streaming path read below has to be the one of this
  // content.
  World::get().scenes().setContent(content.open());
  testing::ContentFolder data;
  data.write("saved.txt", "saved");
  AppFolders::setDataFolder(data.root());
  testing::ContentFolder outside;
  outside.write("secret.txt", "secret");
  // The link lies in the streaming folder but leads to a file outside it, so a check of the
  // address text alone would let it through.
  std::filesystem::create_symlink(outside.root() + "/secret.txt",
                                  content.root() + "/streaming/link.txt");
  const std::string streaming = AppFolders::streamingAssetsPath();

  struct Case {
    std::string url;
    const char* text; // null: refused
  };
  // What counts is where an address ends up: going up and back into the streaming folder is
  // accepted, going up and out is refused. The last case shows that only the streaming part of the
  // content is open, since project.json is in the content's root folder.
  const Case cases[] = {
      {streaming + "/appConfig.json", "packaged"},
      {"file://" + streaming + "/appConfig.json", "packaged"},
      {streaming + "/../streaming/appConfig.json", "packaged"},
      {data.root() + "/saved.txt", "saved"},
      {"file://" + data.root() + "/saved.txt", "saved"},
      {"/etc/hostname", nullptr},
      {"file:///etc/hostname", nullptr},
      {"../../../../../../../../etc/hostname", nullptr},
      {streaming + "/../../../../../../../../etc/hostname", nullptr},
      {data.root() + "/../" + std::filesystem::path(outside.root()).filename().string() +
           "/secret.txt",
       nullptr},
      {outside.root() + "/secret.txt", nullptr},
      {streaming + "/link.txt", nullptr},
      {content.root() + "/project.json", nullptr},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Both ways of reading are tried with each address, so the two have to apply the same rule.
    auto request = http().get(c.url);
    world().step(1.0 / 60.0);
    std::optional<std::string> text = http().downloadText(c.url);
    if (c.text) {
      EXPECT_TRUE(request->ok()) << c.url << ": " << request->error();
      EXPECT_EQ(request->text(), c.text) << c.url;
      EXPECT_EQ(text, c.text) << c.url;
    } else {
      EXPECT_FALSE(request->ok()) << c.url;
      EXPECT_EQ(request->text(), "") << c.url;
      // The message is compared in full and repeats the address as it was passed in.
      EXPECT_EQ(request->error(),
                "refused address " + c.url + ": outside the packaged files and the data folder");
      EXPECT_EQ(text, std::nullopt) << c.url;
      EXPECT_TRUE(log.contains(log::Level::Error, "download of " + c.url + " failed: refused"))
          << c.url;
    }
  }
}

TEST_F(HttpClientTest, BlockingDownloadAgainstTheServer) {
  LoopbackServer server;
  LogCapture log;
  // No step is needed: the result comes from the call itself. A failure is logged as an error
  // here, while the request in the earlier failure test logged a warning.
  EXPECT_EQ(http().downloadText(server.url("/hello")), "hello there");
  EXPECT_EQ(http().downloadText(server.url("/missing")), std::nullopt);
  EXPECT_TRUE(log.contains(log::Level::Error, "HTTP 404"));
}

TEST_F(HttpClientTest, FakeRoutesAnswerWithoutTheNetwork) {
  http().setNetworkEnabled(false);
  // A route holds the status, the body and the error text, in that order. A made-up answer passes
  // through the same checks as a real one: 2000 bytes exceed the limit of 1000 and 404 becomes an
  // error.
  http().setRoute("https://example.invalid/list.xml", {200, "<list/>", ""});
  http().setRoute("https://example.invalid/gone", {404, "", ""});
  http().setRoute("https://example.invalid/down", {0, "", "Could not resolve host"});
  http().setRoute("https://example.invalid/huge", {200, std::string(2000, 'z'), ""});
  HttpLimits limits;
  limits.maxBytes = 1000;
  http().setLimits(limits);
  struct Case {
    std::string url;
    bool ok;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {"https://example.invalid/list.xml", true, 200, ""},
      {"https://example.invalid/gone", false, 404, "HTTP 404"},
      {"https://example.invalid/down", false, 0, "Could not resolve host"},
      {"https://example.invalid/huge", false, 200, "response larger than 1000 bytes"},
      {"https://example.invalid/unrouted", false, 0, "network disabled"},
  };
  LogCapture log;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (auto& c : cases) requests.push_back(http().get(c.url));
  // One step completes all of them; waitForWorker() is not called.
  world().step(1.0 / 60.0);
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i]->ok(), cases[i].ok) << cases[i].url;
    EXPECT_EQ(requests[i]->status(), cases[i].status) << cases[i].url;
    EXPECT_EQ(requests[i]->error(), cases[i].error) << cases[i].url;
  }
  EXPECT_EQ(requests[0]->text(), "<list/>");
  http().post("https://example.invalid/list.xml", std::string("abc"));
  // Five get() calls and one post(): requests are recorded when they are sent, also those that
  // fail or have not completed yet.
  ASSERT_EQ(http().sent().size(), 6u);
  EXPECT_EQ(http().sent().back().body, "abc");
  EXPECT_EQ(http().sent().back().method, HttpRequest::Method::Post);
}

TEST_F(HttpClientTest, AnUnusableNetworkLibraryFailsOnlyTheNetworkRequests) {
  testing::ContentFolder scratch;
  const std::string path = (std::filesystem::path(scratch.root()) / "local.txt").string();
  ASSERT_TRUE(Files::writeAllText(path, "local text"));
  struct Case {
    std::string fileName;
    std::string reasonPart;
  };
  // The first name matches no file, so loading fails; the second loads but lacks the functions
  // needed. The wanted reason differs, the effect on requests must not.
  const Case cases[] = {
      {"libvantorel-absent-network.so.4", "cannot open shared object file"},
      // A real library, but not the network one: the first function it lacks is named.
      {"libm.so.6", "no function curl_global_init"},
  };
  for (const Case& c : cases) {
    // Local reads stay inside the data folder, which the reset below forgets.
    AppFolders::setDataFolder(scratch.root());
    // The object lives for one pass of the loop. The reset at the end of the pass takes the client
    // back to the process's library.
    CurlLibrary library(c.fileName);
    http().setCurlLibrary(library);
    http().setRoute("https://example.invalid/routed", {200, "routed text", ""});
    LogCapture log;
    auto first = http().get("http://127.0.0.1:9/a");
    auto second = http().post("https://example.invalid/b", std::string("body"));
    auto routed = http().get("https://example.invalid/routed");
    auto local = http().get(path);
    // The blocking call is the third to need the library, yet the log may hold only one line about
    // it.
    EXPECT_EQ(http().downloadText("http://127.0.0.1:9/c"), std::nullopt) << c.fileName;
    EXPECT_EQ(http().downloadText("file://" + path), "local text") << c.fileName;
    finish();

    for (auto& r : {first, second}) {
      ASSERT_TRUE(r->isDone()) << c.fileName << " " << r->url();
      EXPECT_FALSE(r->ok()) << c.fileName << " " << r->url();
      EXPECT_EQ(r->status(), 0) << c.fileName << " " << r->url();
      EXPECT_NE(r->error().find(c.fileName), std::string::npos) << r->error();
      EXPECT_NE(r->error().find(c.reasonPart), std::string::npos) << r->error();
    }
    // Routes and local files do not use the library, so they must work as usual.
    EXPECT_TRUE(routed->ok()) << c.fileName << ": " << routed->error();
    EXPECT_EQ(routed->text(), "routed text") << c.fileName;
    EXPECT_TRUE(local->ok()) << c.fileName << ": " << local->error();
    EXPECT_EQ(local->text(), "local text") << c.fileName;
    int loadLines = 0;
    for (const std::string& line : log.errors())
      if (line.rfind("http: cannot use the network library", 0) == 0) {
        ++loadLines;
        EXPECT_NE(line.find(c.fileName), std::string::npos) << line;
        EXPECT_NE(line.find(c.reasonPart), std::string::npos) << line;
      }
    // Only lines that begin with the load failure are counted; the failures of the single requests
    // are logged separately.
    EXPECT_EQ(loadLines, 1) << c.fileName << ": the failure is logged once, not per request";
    world().resetForTest();
  }

  // The reset went back to the process's library, which reaches a real server.
  LoopbackServer server;
  auto r = http().get(server.url("/hello"));
  finish();
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "hello there");
}

TEST_F(HttpClientTest, ResetDropsPendingRequestsAndRoutes) {
  http().setRoute("https://example.invalid/a", {200, "a", ""});
  auto r = http().get("https://example.invalid/a");
  world().resetForTest();
  world().step(1.0 / 60.0);
  // The dropped request is not completed with an error, it simply stays undone. The shared pointer
  // keeps the object readable for its holder.
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(http().pendingCount(), 0u);
  EXPECT_TRUE(http().sent().empty());
  // Set after the reset. If the route had survived, it would still answer this address, so the
  // error below shows that it is gone.
  http().setNetworkEnabled(false);
  LogCapture log;
  auto again = http().get("https://example.invalid/a");
  world().step(1.0 / 60.0);
  EXPECT_EQ(again->error(), "network disabled");
}

} // namespace
} // namespace engine
