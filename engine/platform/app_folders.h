#pragma once

#include <optional>
#include <string>

// Where the app's files live. Everything writable sits inside one data folder (the runner's
// --data): the persistent-data path is that folder, the app's data path and the cache folder are
// folders inside it, so paths built from the data path's parent stay inside it too. Streaming
// assets are the content's packaged folder. Main thread only.
namespace engine::AppFolders {

// Binds the folders to `folder`. Until then they follow the preference store's folder, and a
// store kept in memory gives a folder under the system's temp directory.
void setDataFolder(const std::string& folder);
std::string persistentDataPath();
std::string dataPath();
std::string temporaryCachePath();
// The content's streaming folder ("appConfig.json" and other packaged files).
std::string streamingAssetsPath();
// "<cache folder>/<name>" for a plain file name (see Files::isPlainFileName); empty, with an
// error line, for anything else, so a downloaded name can never leave the cache folder.
std::optional<std::string> cacheFile(const std::string& name);

void reset();

} // namespace engine::AppFolders
