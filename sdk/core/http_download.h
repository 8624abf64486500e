#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/sequence.h"

namespace ZnSDK::Tools {

// Downloads one address as bytes through the engine's HTTP client, as a sequence the caller
// starts on one of its components. The callback runs on the main thread with the bytes, or with
// nothing after a network error or an error status. A plain object made per use.
class HttpDownload {
public:
  using Bytes = std::vector<uint8_t>;
  using GetDataFn = std::function<void(std::optional<Bytes>)>;

  engine::Routine GetData(std::string uri, GetDataFn getData);
};

} // namespace ZnSDK::Tools
