/*
 * Stores a request's outcome and runs its callbacks in the order they were added.
 */
#include "engine/net/http_request.h"

namespace engine {

void HttpRequest::onDone(std::function<void(const HttpRequest&)> callback) {
  if (!callback) return;
  if (m_done)
    callback(*this);
  else
    m_callbacks.push_back(std::move(callback));
}

void HttpRequest::complete(int status, std::string error, std::vector<uint8_t> bytes) {
  // Set before the callbacks run, so an onDone() made inside one answers at once.
  m_done = true;
  m_status = status;
  m_error = std::move(error);
  m_bytes = std::move(bytes);
  auto callbacks = std::move(m_callbacks);
  m_callbacks.clear();
  for (auto& c : callbacks) c(*this);
}

} // namespace engine
