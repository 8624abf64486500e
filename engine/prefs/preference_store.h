#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Key-value store of the player's progress: int32, float and string values that outlive a run.
//
// Each key holds the kind it was last written with. A read under another kind returns the
// caller's default; values are never converted between kinds. Writes stay in memory until
// `save()`; the runner saves at application pause and quit through `saveIfDirty()`.
//
// The store is one file, "<folder>/prefs.json". A save writes "<folder>/prefs.json.tmp",
// flushes it to the disk, renames it over the old file and flushes the folder, so a crash at
// any instant leaves either the previous or the new file in place, never a mix. Before the
// rename the save keeps the file it replaces as "<folder>/prefs.json.bak" (a second name for the
// same data, so nothing more is written), as long as that file loaded cleanly or was written by
// this store. A file that cannot be read or parsed is logged as an error and moved aside to
// "prefs.json.corrupt" (or "prefs.json.corrupt.N" when that name is taken); the store then loads
// the backup, with a warning naming it, or starts empty when there is none. A missing file with
// a backup loads the backup the same way. Single entries of the wrong shape are skipped with a
// warning, the backup's value of that key taken when it has one, and the rest is kept. So a
// damaged file costs at most the last save; a changed value that still parses is not detected.
//
// Ownership and threads: the engine owns one store per process (`preferences()`); only the main
// thread may call it, so it does no locking. One process writes a given folder at a time.
class PreferenceStore {
public:
  // The stored kind of a key.
  enum class Kind { Int, Float, String };

  static constexpr std::string_view FileName = "prefs.json";
  static constexpr std::string_view BackupFileName = "prefs.json.bak";

  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Binds the store to a folder (created when missing) and loads its file, dropping whatever
  // was in memory. A missing file gives an empty store and a warning. Returns false only when
  // the folder cannot be created; the store then works in memory and every save fails.
  bool open(const std::string& folder);
  // Unbinds the store from its folder and drops memory without saving.
  void close();

  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);

  std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;

  // True when the key holds a value of any kind.
  bool hasKey(std::string_view key) const;
  std::optional<Kind> kindOf(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every value to the file atomically, also when nothing changed. Returns false and
  // logs an error when the store has no folder or the disk refuses; memory is kept and stays
  // dirty, and the previous file is untouched.
  bool save();
  // The pause and quit hook: saves only when there are unsaved writes. True when nothing was
  // left unsaved.
  bool saveIfDirty();

  // Simulates a restart: drops memory and reads the file again.
  void reload();
  // Simulates the process being killed and started again: unsaved writes are lost.
  void kill();

  // True when memory holds writes or deletes that are not in the file yet.
  bool isDirty() const { return m_dirty; }
  // Every key in byte order, for debugging.
  std::vector<std::string> keys() const;
  std::size_t size() const { return m_values.size(); }
  // The file's path; empty before `open`.
  const std::string& path() const { return m_path; }

private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void load();
  void keepBackup();

  std::map<std::string, Value, std::less<>> m_values;
  std::string m_folder;
  std::string m_path;
  std::string m_backupPath;
  bool m_dirty = false;
  // The file on the disk is one this store loaded whole or wrote: only such a file may replace
  // the backup.
  bool m_fileIsGood = false;
};

// The process's store, owned by the engine. The application opens it on the persistent-data
// folder at start-up; until then it works in memory only and saves fail.
PreferenceStore& preferences();

// Test fixtures: replaces the process store with a fresh one opened on `folder`, so no value
// or unsaved write leaks from an earlier test. An empty folder gives an unbound store.
void resetPreferencesForTest(const std::string& folder);

} // namespace engine
