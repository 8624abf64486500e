#pragma once

#include <string>
#include <vector>

// The simulated install-attribution client: it only starts, with the key from the app's
// configuration, and records that. Main thread only.
namespace engine::AttributionClient {

void start(const std::string& key);
bool started();
// Every key it was started with, in order.
const std::vector<std::string>& startedKeys();
void reset();

} // namespace engine::AttributionClient
