#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_request.h"
#include "engine/scene/world.h"

namespace engine {

class CurlLibrary;

struct HttpLimits {
  double timeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  size_t maxBytes = size_t(16) << 20;
  int maxRedirects = 5;
};

// A canned answer of the fake route table.
struct FakeHttpResponse {
  int status = 200;
  std::string body;
  // Non-empty: the transport fails with this text and no status.
  std::string transportError;
};

// What a caller sent, for tests.
struct SentHttpRequest {
  HttpRequest::Method method;
  std::string url;
  std::string body;
};

// The game's HTTP client. Requests are made on the main thread, run on a worker, and complete on
// the main thread during the frame (the world's completions step). Only http and https reach the
// network; "file://" URLs and plain paths read local files, but only inside the content's
// packaged folder or the app's data folder (after resolving links and ".."); any other local
// address fails with an error naming it. Every request is bounded by the
// limits (time-out, size, redirects). A fake route table answers matching URLs without the
// network, for tests. The network library is loaded by the first request that reaches the
// network, on the thread that runs it; if it cannot be loaded, network requests fail and the
// rest keeps working. The world owns the client; reach it with World::get().service<HttpClient>().
class HttpClient : public System {
public:
  HttpClient();
  ~HttpClient() override;

  std::shared_ptr<HttpRequest> get(const std::string& url);
  // The body goes out as it is, with no content type or other header of ours.
  std::shared_ptr<HttpRequest> post(const std::string& url, std::vector<uint8_t> body);
  std::shared_ptr<HttpRequest> post(const std::string& url, const std::string& body);
  // Blocks the caller until the text arrives or a limit ends the wait; empty (with an error line)
  // on any failure.
  std::optional<std::string> downloadText(const std::string& url);

  void setLimits(const HttpLimits& limits);
  const HttpLimits& limits() const { return m_limits; }

  // Fake routes match the whole URL; they answer at the next completions step.
  void setRoute(const std::string& url, FakeHttpResponse response);
  void clearRoutes();
  // With the network off, a URL with no route fails with "network disabled".
  void setNetworkEnabled(bool enabled) { m_networkEnabled = enabled; }
  const std::vector<SentHttpRequest>& sent() const { return m_sent; }
  // For tests: the network library the requests made from now on go through (the process's
  // until then and again after a reset). It must outlive those requests.
  void setCurlLibrary(CurlLibrary& library) { m_curl = &library; }

  // Blocks until the worker has finished every request started so far; the next completions
  // step then delivers them. For tests and shutdown.
  void waitForWorker();
  size_t pendingCount() const { return m_pending.size(); }

  void completions() override;
  // Forgets routes, limits and records; requests made before it never complete, and transfers
  // still running are cut off.
  void reset() override;

private:
  struct Job {
    uint64_t id;
    uint64_t generation;
    HttpRequest::Method method;
    std::string url;
    std::vector<uint8_t> body;
    HttpLimits limits;
    CurlLibrary* curl;
  };
  struct Result {
    uint64_t id;
    uint64_t generation;
    int status = 0;
    std::string error;
    std::vector<uint8_t> bytes;
  };

  std::shared_ptr<HttpRequest> start(HttpRequest::Method method, const std::string& url,
                                     std::vector<uint8_t> body);
  void finishLater(uint64_t id, int status, std::string error, std::vector<uint8_t> bytes);
  void ensureWorkers();
  void workerLoop();
  Result perform(const Job& job);

  HttpLimits m_limits;
  bool m_networkEnabled = true;
  CurlLibrary* m_curl;
  std::map<std::string, FakeHttpResponse> m_routes;
  std::vector<SentHttpRequest> m_sent;
  std::map<uint64_t, std::shared_ptr<HttpRequest>> m_pending;
  uint64_t m_nextId = 1;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Job> m_jobs;
  std::vector<Result> m_results;
  int m_running = 0;
  bool m_stop = false;
  std::atomic<uint64_t> m_generation{0};
  std::vector<std::thread> m_workers;
};

} // namespace engine
