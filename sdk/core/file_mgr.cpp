/*
 * Wraps the engine's whole-file calls so that a failure ends in an error line and an analytics
 * event instead of an exception. Callers of a read see a failure as an empty optional; callers of
 * a save get no result.
 */
#include "sdk/core/file_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"

namespace ZnSDK::Tools {

namespace {

// Position 2 also sends the name without its kind, so a missing file gives
// "FireMgr_ReadFile_Failed" and then "FireMgr_ReadFile_Failed_FileNotFound".
void countFailure(FireMgrEnum step, const std::string& kind) {
  Analytics::Analytics::Event(
      {ToString(EventType::FireMgr), ToString(step), ToString(Result::Failed), kind}, {2});
}

} // namespace

bool FileMgr::Exists(const std::string& path) const {
  return !path.empty() && engine::Files::exists(path);
}

void FileMgr::SaveFile(const Bytes& bytes, const std::string& path) {
  engine::log::info("FileMgr: SaveFile Path:" + path);
  // An empty path is rejected before the disk is touched and counts as an IOError.
  if (path.empty() || !engine::Files::writeAllBytes(path, bytes)) {
    engine::log::error("FileMgr: SaveFile Error:could not write \"" + path + "\"");
    countFailure(FireMgrEnum::SaveFile, "IOError");
  }
}

std::optional<FileMgr::Bytes> FileMgr::ReadFile(const std::string& filePath) {
  engine::log::info("FileMgr: ReadFile Path:" + filePath);
  if (!Exists(filePath)) {
    engine::log::error("FileMgr: ReadFile Error:could not find file \"" + filePath + "\"");
    countFailure(FireMgrEnum::ReadFile, "FileNotFound");
    return std::nullopt;
  }
  // A file that exists can still be unreadable, so this second failure has its own kind.
  auto bytes = engine::Files::readAllBytes(filePath);
  if (!bytes) {
    engine::log::error("FileMgr: ReadFile Error:could not read \"" + filePath + "\"");
    countFailure(FireMgrEnum::ReadFile, "IOError");
  }
  return bytes;
}

} // namespace ZnSDK::Tools
