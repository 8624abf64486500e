/*
 * Remembers the keys given to start() in one process-wide list, from which started() is derived.
 */
#include "engine/platform/attribution_client.h"

#include "engine/core/log.h"

namespace engine::AttributionClient {
namespace {

std::vector<std::string>& keys() {
  static std::vector<std::string> k;
  return k;
}

} // namespace

void start(const std::string& key) {
  // An empty key is still recorded, so started() turns true.
  if (key.empty()) log::warning("attribution: started without a key");
  keys().push_back(key);
}

bool started() {
  return !keys().empty();
}
const std::vector<std::string>& startedKeys() {
  return keys();
}
void reset() {
  keys().clear();
}

} // namespace engine::AttributionClient
