#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZnSDK::Tools {

// Whole-file reads and writes for the kit's cache. Failures are logged and counted, never
// raised; a failed read gives nothing. A plain object made per use; main thread.
class FileMgr {
public:
  using Bytes = std::vector<uint8_t>;

  bool Exists(const std::string& path) const;
  // Replaces the whole file.
  void SaveFile(const Bytes& bytes, const std::string& path);
  std::optional<Bytes> ReadFile(const std::string& filePath);
};

} // namespace ZnSDK::Tools
