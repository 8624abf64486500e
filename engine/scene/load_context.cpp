/*
 * Collects load errors with their location, runs postponed callbacks and translates authored paths
 * into the loading file's naming.
 */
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

// With scopeName "Door" and scopePath "Hall/Door", "Door/Knob" becomes "Hall/Door/Knob", while
// "Doorway" yields nullopt because a slash must follow the name.
std::optional<std::string> LoadContext::inFile(const std::string& path) const {
  if (scopeName.empty()) return path;
  if (path == scopeName) return scopePath;
  if (path.size() > scopeName.size() && path.compare(0, scopeName.size(), scopeName) == 0 &&
      path[scopeName.size()] == '/')
    return scopePath + path.substr(scopeName.size());
  return std::nullopt;
}

} // namespace engine
