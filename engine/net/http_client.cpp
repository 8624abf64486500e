/*
 * Answers each request from the first source that fits: a fake route, a local file, or the network
 * through curl. The first two are settled on the calling thread, while a network request becomes a
 * job for a pool of worker threads. Both ways queue a result, which completions() later matches by
 * id to its pending request. The mutex guards jobs, results, the running count and the stop flag;
 * routes, pending requests and limits are used without it, so they belong to one thread. A
 * generation number stamped on jobs and results lets reset() disown work already under way.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/net/curl_library.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kWorkerCount = 4;

bool startsWith(const std::string& s, const char* prefix) {
  // A backward search from position 0 can match nowhere but at the start, so a long string is not
  // scanned.
  return s.rfind(prefix, 0) == 0;
}

bool isNetworkUrl(const std::string& url) {
  return startsWith(url, "http://") || startsWith(url, "https://");
}

// file:// URLs and plain paths are local; any other scheme is refused.
std::optional<std::string> localPath(const std::string& url) {
  if (startsWith(url, "file://")) return url.substr(7);
  if (url.find("://") != std::string::npos) return std::nullopt;
  return url;
}

// `file` must already be resolved. With base /data/app, /data/app/a/b gives "a/b" and is inside;
// /data/apple/x gives "../apple/x" and is not. The folder itself gives "." and is refused.
bool isInside(const fs::path& file, const std::string& folder) {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  if (ec || base.empty()) return false;
  fs::path relative = file.lexically_relative(base);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// A local address reads the content's packaged files or the app's data folder, nothing else:
// an address can come from a download or a configuration, and "../../etc/hostname" must not
// read the machine's files. The path is resolved first, links and ".." included.
std::optional<std::string> confinedPath(const std::string& path) {
  std::error_code ec;
  // The weak form accepts a path that does not exist, so a missing file inside the folders is
  // reported by the read, not as a refused address.
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec || resolved.empty()) return std::nullopt;
  if (isInside(resolved, AppFolders::streamingAssetsPath()) ||
      isInside(resolved, AppFolders::persistentDataPath()))
    return resolved.string();
  return std::nullopt;
}

// The local read of `url`, or empty with the reason in `error`.
std::optional<std::vector<uint8_t>> readLocal(const std::string& url, size_t maxBytes,
                                              std::string& error) {
  std::optional<std::string> path = localPath(url);
  if (!path) {
    error = "unsupported address " + url;
    return std::nullopt;
  }
  std::optional<std::string> confined = confinedPath(*path);
  if (!confined) {
    error = "refused address " + url + ": outside the packaged files and the data folder";
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> bytes = Files::readAllBytes(*confined, maxBytes);
  if (!bytes) error = "cannot read " + *path;
  return bytes;
}

// What the curl callbacks share with perform(). It lives on that call's stack and is valid for one
// transfer.
struct Transfer {
  std::vector<uint8_t>* out;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<uint64_t>* generation;
  uint64_t jobGeneration;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A piece that would pass the limit is refused whole: with a limit of 100 and 90 bytes held, 20
  // more are dropped. Returning fewer bytes than given makes curl stop the transfer.
  if (t->out->size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->out->insert(t->out->end(), data, data + n);
  return n;
}

// A reset abandons the requests of the old generation at once.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return makes curl abort the transfer.
  return t->generation->load() != t->jobGeneration ? 1 : 0;
}

} // namespace

HttpClient::HttpClient() : m_curl(&CurlLibrary::process()) {}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the lock, so that a worker about to sleep cannot miss the wake-up.
    m_stop = true;
    m_jobs.clear();
  }
  // Makes progress() cut off running transfers; otherwise the joins below could last until their
  // time-outs.
  ++m_generation;
  m_wake.notify_all();
  for (auto& t : m_workers) t.join();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) {
  return start(HttpRequest::Method::Get, url, {});
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, std::vector<uint8_t> body) {
  return start(HttpRequest::Method::Post, url, std::move(body));
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, const std::string& body) {
  return post(url, std::vector<uint8_t>(body.begin(), body.end()));
}

void HttpClient::setLimits(const HttpLimits& limits) {
  // Jobs already queued keep the copy of the limits they were made with.
  m_limits = limits;
}

void HttpClient::setRoute(const std::string& url, FakeHttpResponse response) {
  m_routes[url] = std::move(response);
}

void HttpClient::clearRoutes() {
  m_routes.clear();
}

// Each path queues one result instead of completing the request here, so the caller can still
// attach callbacks to what it gets back.
std::shared_ptr<HttpRequest> HttpClient::start(HttpRequest::Method method, const std::string& url,
                                               std::vector<uint8_t> body) {
  auto request = std::make_shared<HttpRequest>(method, url, body);
  m_sent.push_back({method, url, std::string(body.begin(), body.end())});
  uint64_t id = m_nextId++;
  m_pending[id] = request;

  // Looked up before the address is examined, so a route can also stand in for a local path and
  // works with the network off.
  if (auto route = m_routes.find(url); route != m_routes.end()) {
    const FakeHttpResponse& r = route->second;
    std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
    // The order matches perform(): a transport error first, then size, then status. A 404 with an
    // oversized body is thus reported as too large.
    if (!r.transportError.empty())
      finishLater(id, 0, r.transportError, {});
    else if (bytes.size() > m_limits.maxBytes)
      finishLater(id, r.status,
                  "response larger than " + std::to_string(m_limits.maxBytes) + " bytes", {});
    else if (r.status < 200 || r.status > 299)
      finishLater(id, r.status, "HTTP " + std::to_string(r.status), std::move(bytes));
    else
      finishLater(id, r.status, "", std::move(bytes));
    return request;
  }

  if (!isNetworkUrl(url)) {
    std::string error;
    // The file is read during get() or post() itself; just its delivery waits for completions().
    std::optional<std::vector<uint8_t>> bytes = readLocal(url, m_limits.maxBytes, error);
    finishLater(id, 0, std::move(error), bytes ? std::move(*bytes) : std::vector<uint8_t>());
    return request;
  }

  if (!m_networkEnabled) {
    finishLater(id, 0, "network disabled", {});
    return request;
  }

  ensureWorkers();
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({id, m_generation.load(), method, url, std::move(body), m_limits, m_curl});
  }
  m_wake.notify_one();
  return request;
}

// Takes the mutex, which is not recursive, so the caller must not hold it.
void HttpClient::finishLater(uint64_t id, int status, std::string error,
                             std::vector<uint8_t> bytes) {
  std::lock_guard lock(m_mutex);
  m_results.push_back({id, m_generation.load(), status, std::move(error), std::move(bytes)});
}

void HttpClient::ensureWorkers() {
  // The threads outlive a reset() and end in the destructor.
  if (!m_workers.empty()) return;
  for (int i = 0; i < kWorkerCount; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
    if (m_stop) return;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    // Raised under the same lock that took the job, so waitForWorker() cannot find the queue empty
    // and nothing running in between.
    ++m_running;
    lock.unlock();
    Result result = perform(job);
    lock.lock();
    --m_running;
    // Compared under the lock reset() holds while it changes the generation, so an abandoned
    // result cannot enter the cleared list.
    if (result.generation == m_generation.load()) m_results.push_back(std::move(result));
    m_idle.notify_all();
  }
}

// Runs without the lock, on a worker or on the caller of downloadText(), so its settings come from
// `job` and the one member it uses is the atomic generation.
HttpClient::Result HttpClient::perform(const Job& job) {
  Result result;
  result.id = job.id;
  result.generation = job.generation;
  const CurlApi* api = job.curl->api();
  if (!api) {
    result.error = job.curl->failure();
    return result;
  }
  CURL* curl = api->easyInit();
  if (!curl) {
    result.error = "cannot start a transfer";
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  // The body is written straight into result.bytes, so `result` must stay in place until the
  // transfer ends.
  Transfer transfer{&result.bytes, job.limits.maxBytes, false, &m_generation, job.generation};
  curl_slist* headers = nullptr;
  api->easySetopt(curl, CURLOPT_URL, job.url.c_str());
  // Keeps curl from using signals for time-outs, which would disturb the other threads.
  api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, job.limits.maxRedirects > 0 ? 1L : 0L);
  // Curl reads -1 as unlimited redirects, hence the floor at 0.
  api->easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, job.limits.maxRedirects)));
  api->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.timeoutSeconds * 1000));
  api->easySetopt(
      curl, CURLOPT_CONNECTTIMEOUT_MS,
      static_cast<long>(std::min(job.limits.connectTimeoutSeconds, job.limits.timeoutSeconds) *
                        1000));
  // This refuses a size the server declares; writeBody() enforces the limit when none is declared.
  api->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
  api->easySetopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  api->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl does not call the progress function unless this is turned off.
  api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  api->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  api->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // No headers of ours: an empty value removes the library's own.
  headers = api->slistAppend(headers, "Accept:");
  // Otherwise curl would label the body as a form, and might wait for a "100 Continue" before
  // sending a large one.
  if (job.method == HttpRequest::Method::Post) {
    headers = api->slistAppend(headers, "Content-Type:");
    headers = api->slistAppend(headers, "Expect:");
    api->easySetopt(curl, CURLOPT_POST, 1L);
    api->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    // Curl keeps this pointer without copying, so the job must outlive the transfer. An empty
    // vector may hold a null pointer, which would make curl ask a read callback for the body.
    api->easySetopt(curl, CURLOPT_POSTFIELDS,
                    job.body.empty() ? "" : reinterpret_cast<const char*>(job.body.data()));
  }
  api->easySetopt(curl, CURLOPT_HTTPHEADER, headers);

  CURLcode code = api->easyPerform(curl);
  long status = 0;
  api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  // Tested first, because a refusal by writeBody() reaches `code` as a mere write error.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "response larger than " + std::to_string(job.limits.maxBytes) + " bytes";
    result.bytes.clear();
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : api->easyStrerror(code);
    result.bytes.clear();
  } else if (status < 200 || status > 299) {
    result.error = "HTTP " + std::to_string(status);
  }
  // Curl does not copy the header list, so it is freed after the transfer.
  api->slistFreeAll(headers);
  api->easyCleanup(curl);
  return result;
}

std::optional<std::string> HttpClient::downloadText(const std::string& url) {
  m_sent.push_back({HttpRequest::Method::Get, url, ""});
  int status = 0;
  std::string error;
  std::vector<uint8_t> bytes;
  if (auto route = m_routes.find(url); route != m_routes.end()) {
    status = route->second.status;
    error = route->second.transportError;
    if (error.empty() && (status < 200 || status > 299)) error = "HTTP " + std::to_string(status);
    bytes.assign(route->second.body.begin(), route->second.body.end());
  } else if (!isNetworkUrl(url)) {
    if (auto read = readLocal(url, m_limits.maxBytes, error)) bytes = std::move(*read);
  } else if (!m_networkEnabled) {
    error = "network disabled";
  } else {
    // Runs on the caller's thread, bounded by the same limits as any request.
    Result r =
        perform({0, m_generation.load(), HttpRequest::Method::Get, url, {}, m_limits, m_curl});
    error = std::move(r.error);
    bytes = std::move(r.bytes);
  }
  // A non-empty error is the one sign of failure here; a non-2xx answer loses its body, unlike
  // with get().
  if (!error.empty()) {
    log::error("http: download of " + url + " failed: " + error);
    return std::nullopt;
  }
  return std::string(bytes.begin(), bytes.end());
}

void HttpClient::waitForWorker() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [&] { return m_jobs.empty() && m_running == 0; });
}

void HttpClient::completions() {
  std::vector<Result> results;
  {
    std::lock_guard lock(m_mutex);
    // Swapped out so that callbacks run without the lock: one may start a request, whose result
    // then waits for the next step.
    results.swap(m_results);
  }
  for (Result& r : results) {
    auto it = m_pending.find(r.id);
    // Checked for each result, since a callback earlier in this loop may have called reset().
    if (it == m_pending.end() || r.generation != m_generation.load()) continue;
    auto request = it->second;
    m_pending.erase(it);
    if (!r.error.empty()) log::warning("http: " + request->url() + ": " + r.error);
    request->complete(r.status, std::move(r.error), std::move(r.bytes));
  }
}

void HttpClient::reset() {
  {
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_jobs.clear();
    m_results.clear();
  }
  m_idle.notify_all();
  m_pending.clear();
  m_routes.clear();
  m_sent.clear();
  m_limits = HttpLimits();
  m_networkEnabled = true;
  m_curl = &CurlLibrary::process();
}

} // namespace engine
