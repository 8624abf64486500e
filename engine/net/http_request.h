#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;

// One request of the HTTP client. Created by HttpClient::get/post on the main thread and read
// there; the client fills it in during the frame's completions step, so a sequence can wait on it
// with wait::until(request). Shared between the caller and the client.
class HttpRequest {
public:
  enum class Method { Get, Post };

  HttpRequest(Method method, std::string url, std::vector<uint8_t> body)
      : m_method(method), m_url(std::move(url)), m_body(std::move(body)) {}

  Method method() const { return m_method; }
  const std::string& url() const { return m_url; }
  bool isDone() const { return m_done; }
  // Done with a 2xx answer (or a local file read) and no error.
  bool ok() const { return m_done && m_error.empty(); }
  // The server's status; 0 when no answer came (refused, timed out, local file).
  int status() const { return m_status; }
  // Empty on success; a non-2xx answer reads "HTTP <status>".
  const std::string& error() const { return m_error; }
  // The answer's body, also for a non-2xx answer.
  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }
  // Runs on the main thread when the request completes (at once when it already has).
  void onDone(std::function<void(const HttpRequest&)> callback);

private:
  friend class HttpClient;
  void complete(int status, std::string error, std::vector<uint8_t> bytes);

  Method m_method;
  std::string m_url;
  std::vector<uint8_t> m_body;
  bool m_done = false;
  int m_status = 0;
  std::string m_error;
  std::vector<uint8_t> m_bytes;
  std::vector<std::function<void(const HttpRequest&)>> m_callbacks;
};

} // namespace engine
