/*
 * Works out the app's folders afresh on each call, so a new binding or preference path takes
 * effect at once. The app and cache folders hang off persistentDataPath() and move with it.
 */
#include "engine/platform/app_folders.h"

#include <filesystem>
#include <system_error>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"

namespace engine::AppFolders {
namespace {

std::string& boundFolder() {
  static std::string f;
  return f;
}

// A failure is only logged and the path is returned anyway, so callers meet the error when they
// use the folder.
std::string ensured(std::string folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log::error("folders: cannot create " + folder + ": " + ec.message());
  return folder;
}

} // namespace

// Nothing is created until a path is asked for; an empty string removes the binding.
void setDataFolder(const std::string& folder) {
  boundFolder() = folder;
}

std::string persistentDataPath() {
  if (!boundFolder().empty()) return ensured(boundFolder());
  const std::string& prefs = preferences().path();
  // A store at "/a/b/prefs" gives "/a/b".
  if (!prefs.empty()) return std::filesystem::path(prefs).parent_path().string();
  std::error_code ec;
  auto temp = std::filesystem::temp_directory_path(ec);
  return ensured((ec ? std::filesystem::path("/tmp") : temp).string() + "/vantorel-data");
}

std::string dataPath() {
  return ensured(Files::join(persistentDataPath(), "app"));
}

std::string temporaryCachePath() {
  return ensured(Files::join(persistentDataPath(), "cache"));
}

std::string streamingAssetsPath() {
  if (Content* c = World::get().content()) return c->streamingAssetsPath();
  return Files::join(Content::defaultRoot(), "streaming");
}

std::optional<std::string> cacheFile(const std::string& name) {
  if (!Files::isPlainFileName(name)) {
    log::error("folders: refusing cache file name \"" + name + "\"");
    return std::nullopt;
  }
  return Files::join(temporaryCachePath(), name);
}

// Forgets the binding only; files on disk stay.
void reset() {
  boundFolder().clear();
}

} // namespace engine::AppFolders
