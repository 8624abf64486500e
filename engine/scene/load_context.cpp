#include "engine/scene/load_context.h"

namespace engine {

void LoadContext::error(const std::string& message) {
  std::string line = m_file;
  if (!where.empty()) line += ": " + where;
  line += ": " + message;
  m_errors.push_back(std::move(line));
}

void LoadContext::runDeferred() {
  auto pending = std::move(m_deferred);
  m_deferred.clear();
  for (auto& fn : pending) fn();
}

} // namespace engine
