/*
 * Keeps typed preferences in memory and stores them as one JSON document in a folder. Setters and
 * deletes only mark the store dirty; a save writes and flushes a temp file, makes the current file
 * the backup, renames the temp file into place and flushes the folder. Loading turns to the backup
 * when the file is missing, rejected or has skipped entries. The flag m_fileIsGood links both
 * directions: it is set after a load without skipped entries or a finished save, and only then may
 * the next save turn the file into the backup.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;
using Float = std::numeric_limits<float>;
using Int32 = std::numeric_limits<std::int32_t>;

// Written into each file and required by loadFile, so changing it makes files with the old number
// count as rejected.
constexpr int FormatVersion = 1;
constexpr int MaxAsideNames = 1000;

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// The JSON writer refuses text that is not UTF-8, so such keys and strings are kept as hex.
bool isValidUtf8(std::string_view s) {
  // Each pass decodes one sequence. For the bytes C3 A9 the lead gives length 2 and the bits 3,
  // the next byte adds 0x29, and (3 << 6) | 0x29 is the code point 0xE9.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
    // inside the text.
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Each length has a smallest code point it may carry, since lower ones fit a shorter form: C0
    // 80 would spell 0 in two bytes and is refused. Surrogates and values above 0x10FFFF are not
    // characters either.
    const bool overlong = (length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800) ||
                          (length == 4 && codePoint < 0x10000);
    if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

std::string toHex(std::string_view bytes) {
  constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xE9 would be negative and its shifted value would
    // index outside Digits.
    const auto b = static_cast<unsigned char>(c);
    out += Digits[b >> 4];
    out += Digits[b & 0x0F];
  }
  return out;
}

// Undoes toHex and also takes upper-case digits. An odd length or a single foreign character
// refuses the whole text, while empty text gives an empty string and not nullopt.
std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>((high << 4) | low);
  }
  return out;
}

// Finite floats are written as the exact double of the same value, which the reader turns back
// into the identical 32-bit float; JSON has no spelling for the others.
Json encodeValue(const std::variant<std::int32_t, float, std::string>& value) {
  // The name of the single member carries the type, so the int 5 is stored as {"int": 5} and
  // cannot come back as a float.
  Json entry = Json::object();
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    entry["int"] = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    if (std::isfinite(*f))
      entry["float"] = static_cast<double>(*f);
    else if (std::isnan(*f))
      entry["float"] = std::signbit(*f) ? "-nan" : "nan";
    else
      entry["float"] = *f < 0 ? "-inf" : "inf";
  } else {
    const auto& s = std::get<std::string>(value);
    if (isValidUtf8(s))
      entry["string"] = s;
    else
      entry["bytes"] = toHex(s);
  }
  return entry;
}

// Accepts the four words that encodeValue writes for values that are not finite, or a JSON number
// within float range, whole numbers included.
std::optional<float> decodeFloat(const Json& number) {
  if (number.is_string()) {
    const auto& text = number.get_ref<const std::string&>();
    if (text == "nan") return std::nanf("");
    if (text == "-nan") return -std::nanf("");
    if (text == "inf") return Float::infinity();
    if (text == "-inf") return -Float::infinity();
    return std::nullopt;
  }
  if (!number.is_number()) return std::nullopt;
  const double d = number.get<double>();
  // The range is tested while the value is still a double, because converting one beyond the float
  // range is undefined.
  if (std::abs(d) <= Float::max()) return static_cast<float>(d);
  // Hand-written text may round up past the largest float; anything beyond half a step is not
  // a float at all.
  if (std::abs(d) < static_cast<double>(Float::max()) + 0x1p103)
    return d < 0 ? -Float::max() : Float::max();
  return std::nullopt;
}

// Returns the value, or an empty result and the reason in `why`.
std::optional<std::variant<std::int32_t, float, std::string>> decodeValue(const Json& entry,
                                                                          std::string& why) {
  if (!entry.is_object() || entry.size() != 1) {
    why = "expected an object with one member";
    return std::nullopt;
  }
  const auto member = entry.begin();
  const std::string& kind = member.key();
  const Json& value = member.value();
  if (kind == "int") {
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
    // form has its own range test. 2147483648 is one above the largest int32, fails the first test
    // and ends at the error below.
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(Int32::max())) return static_cast<std::int32_t>(u);
    } else if (value.is_number_integer()) {
      const auto i = value.get<std::int64_t>();
      if (i >= Int32::min() && i <= Int32::max()) return static_cast<std::int32_t>(i);
    }
    why = "\"int\" is not a 32-bit integer";
    return std::nullopt;
  }
  if (kind == "float") {
    if (const auto f = decodeFloat(value)) return *f;
    why = "\"float\" is not a 32-bit float";
    return std::nullopt;
  }
  if (kind == "string") {
    if (value.is_string()) return value.get<std::string>();
    why = "\"string\" is not text";
    return std::nullopt;
  }
  if (kind == "bytes") {
    if (value.is_string()) {
      if (auto bytes = fromHex(value.get_ref<const std::string&>())) return std::move(*bytes);
    }
    why = "\"bytes\" is not hex text";
    return std::nullopt;
  }
  why = "unknown kind \"" + kind + "\"";
  return std::nullopt;
}

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into `out`. Missing is kept apart from Failed because load reacts
// differently: only a file that exists but cannot be used is moved aside.
ReadResult readFile(const std::string& path, std::string& out, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = errnoText(errno);
    return ReadResult::Failed;
  }
  struct stat info {};
  // A folder can be opened for reading too, so the type is checked, on the open descriptor and not
  // on the path.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return ReadResult::Failed;
  }
  out.clear();
  char buffer[1 << 16];
  for (;;) {
    // A read that a signal interrupts (EINTR) matches none of the branches below and is simply
    // tried again.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = errnoText(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

// write may take only part of the data, so the view shrinks by the accepted count until nothing is
// left. Empty data succeeds without a call.
bool writeAll(int fd, std::string_view data, std::string& why) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      why = errnoText(errno);
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A rename is only durable once the folder's entry list is on the disk too.
bool syncFolder(const std::string& folder, std::string& why) {
  // fsync works on a descriptor, and a folder can be opened only for reading.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = errnoText(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) why = errnoText(errno);
  ::close(fd);
  return ok;
}

// Keeps a damaged file for inspection instead of overwriting it at the next save.
std::optional<std::string> moveAside(const std::string& path, std::string& why) {
  // Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999", and takes the first free name, so
  // damaged files from earlier loads are kept as well.
  for (int i = 0; i < MaxAsideNames; ++i) {
    std::string target = path + ".corrupt";
    if (i > 0) target += "." + std::to_string(i);
    struct stat info {};
    // lstat does not follow links, so a symbolic link to nowhere also counts as a taken name.
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    why = errnoText(errno);
    return std::nullopt;
  }
  why = "every name is taken";
  return std::nullopt;
}

std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

using StoredValue = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, StoredValue, std::less<>>;

enum class LoadResult { Ok, Missing, Rejected };

// Reads one store file into `values`. A file that cannot be read or is not a store file gives
// Rejected and the reason in `why`; single entries of the wrong shape are skipped with a warning
// and their keys listed in `skipped`.
LoadResult loadFile(const std::string& path, Values& values, std::vector<std::string>& skipped,
                    std::string& why) {
  values.clear();
  skipped.clear();
  std::string text;
  switch (readFile(path, text, why)) {
  case ReadResult::Missing:
    return LoadResult::Missing;
  case ReadResult::Failed:
    why = "cannot be read (" + why + ")";
    return LoadResult::Rejected;
  case ReadResult::Ok:
    break;
  }
  // Drops whatever was gathered so far, so a rejected file leaves no half-filled values behind for
  // the caller.
  const auto reject = [&](std::string reason) {
    values.clear();
    skipped.clear();
    why = std::move(reason);
    return LoadResult::Rejected;
  };
  try {
    // With exceptions turned off here, bad syntax gives a discarded value; the catch below covers
    // what else may throw, such as a failed allocation.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return reject("is not valid JSON");
    if (!doc.is_object()) return reject("is not a JSON object");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() || *format != FormatVersion)
      return reject("has no \"format\": " + std::to_string(FormatVersion));
    const auto stored = doc.find("values");
    if (stored == doc.end() || !stored->is_object()) return reject("has no \"values\" object");
    const auto hexValues = doc.find("hexValues");
    if (hexValues != doc.end() && !hexValues->is_object())
      return reject("has a \"hexValues\" that is not an object");

    // Serves both sections of the document. A bad entry costs only itself, and its decoded key
    // goes into `skipped`, where load finds it to look for the same key in the backup.
    const auto take = [&](std::string key, const Json& entry) {
      std::string reason;
      if (auto value = decodeValue(entry, reason)) {
        values.insert_or_assign(std::move(key), std::move(*value));
      } else {
        log::warning("Preferences: skipped " + inQuotes(key) + " in " + path + ": " + reason);
        skipped.push_back(std::move(key));
      }
    };
    for (const auto& [key, entry] : stored->items()) take(key, entry);
    if (hexValues != doc.end()) {
      // Read after the plain section, so if both hold the same key, this entry replaces the
      // earlier one.
      for (const auto& [hexKey, entry] : hexValues->items()) {
        if (auto key = fromHex(hexKey))
          take(std::move(*key), entry);
        else
          log::warning("Preferences: skipped " + inQuotes(hexKey) + " in " + path +
                       ": the key is not hex");
      }
    }
  } catch (const std::exception& e) {
    return reject(std::string("cannot be loaded (") + e.what() + ")");
  }
  return LoadResult::Ok;
}

} // namespace

// Returns true once the folder is usable, whatever the state of the file in it; load only logs a
// missing or damaged file. It begins with close, so unsaved values from an earlier folder are
// dropped, not written.
bool PreferenceStore::open(const std::string& folder) {
  close();
  if (folder.empty()) {
    log::error("Preferences: no folder given, values are kept in memory only");
    return false;
  }
  m_folder = folder;
  m_path = (std::filesystem::path(folder) / FileName).string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    log::error("Preferences: cannot create the folder " + inQuotes(folder) +
               (ec ? " (" + ec.message() + ")" : std::string()) + ", saves will fail");
    return false;
  }
  m_backupPath = (std::filesystem::path(folder) / BackupFileName).string();
  // Left behind by a save that was cut short; the files they were meant to replace are intact.
  ::unlink((m_path + ".tmp").c_str());
  ::unlink((m_backupPath + ".tmp").c_str());
  load();
  return true;
}

// Discards the values without saving, so a caller that wants to keep them has to save first. With
// m_path empty, setters and getters still work in memory, while save fails.
void PreferenceStore::close() {
  m_values.clear();
  m_folder.clear();
  m_path.clear();
  m_backupPath.clear();
  m_dirty = false;
  m_fileIsGood = false;
}

// Replaces an entry of any type, so the key's kind can change, for example from string to int. The
// store becomes dirty even when the value is the same as before. The other setters work alike.
void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  m_values.insert_or_assign(std::string(key), Value(value));
  m_dirty = true;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  m_values.insert_or_assign(std::string(key), Value(value));
  m_dirty = true;
}

void PreferenceStore::setString(std::string_view key, std::string value) {
  m_values.insert_or_assign(std::string(key), Value(std::move(value)));
  m_dirty = true;
}

// Nothing is converted: a key that holds the float 5 gives `def` here, just as an absent key does.
// The other getters follow the same rule.
std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const auto* value = std::get_if<float>(&it->second);
  return value ? *value : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::string(def);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  return m_values.contains(key);
}

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(std::string_view key) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  // The cases rely on the order of the types in the variant (int, float, string); reordering those
  // would mix up the kinds.
  switch (it->second.index()) {
  case 0:
    return Kind::Int;
  case 1:
    return Kind::Float;
  default:
    return Kind::String;
  }
}

void PreferenceStore::deleteKey(std::string_view key) {
  const auto it = m_values.find(key);
  // Deleting an absent key leaves the store clean, so saveIfDirty has no reason to write.
  if (it == m_values.end()) return;
  m_values.erase(it);
  m_dirty = true;
}

void PreferenceStore::deleteAll() {
  if (m_values.empty()) return;
  m_values.clear();
  m_dirty = true;
}

// The keys come out sorted, because the map is ordered by key. They are copies, so the store may
// be changed while a caller walks them.
std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> out;
  out.reserve(m_values.size());
  for (const auto& [key, value] : m_values) out.push_back(key);
  return out;
}

// Returns true once the new file has taken the old one's name. If a step before that fails, m_path
// keeps its old contents and m_dirty is left as it was, so changes still count as unsaved.
bool PreferenceStore::save() {
  if (m_path.empty()) {
    log::error("Preferences: cannot save, the store has no folder");
    return false;
  }
  std::string text;
  try {
    Json values = Json::object();
    Json hexValues = Json::object();
    // Keys that are not UTF-8 get a section of their own, so an ordinary key such as "beef" is not
    // mistaken for the hex form of another key.
    for (const auto& [key, value] : m_values) {
      if (isValidUtf8(key))
        values[key] = encodeValue(value);
      else
        hexValues[toHex(key)] = encodeValue(value);
    }
    Json doc = Json::object();
    doc["format"] = FormatVersion;
    doc["values"] = std::move(values);
    // Left out when empty; loadFile treats the section as optional, unlike "values".
    if (!hexValues.empty()) doc["hexValues"] = std::move(hexValues);
    text = doc.dump(1, '\t') + "\n";
  } catch (const std::exception& e) {
    log::error("Preferences: cannot save " + m_path + " (" + e.what() + ")");
    return false;
  }

  // The folder may have been removed while the game ran.
  std::error_code ec;
  // A failure here is not reported by itself; creating the temp file then fails too, and that
  // message carries the reason.
  std::filesystem::create_directories(m_folder, ec);

  const std::string temp = m_path + ".tmp";
  std::string why;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("Preferences: cannot save " + m_path + ", cannot create " + temp + " (" +
               errnoText(errno) + ")");
    return false;
  }
  bool ok = writeAll(fd, text, why);
  // The contents must be on the disk before the rename. Otherwise a power cut could leave the
  // final name on a file that is empty or cut short.
  if (ok && ::fsync(fd) != 0) {
    why = errnoText(errno);
    ok = false;
  }
  // The descriptor is closed whatever happened before, but its error is recorded only if nothing
  // failed earlier, so the log shows the first cause.
  if (::close(fd) != 0 && ok) {
    why = errnoText(errno);
    ok = false;
  }
  // Must come before the rename, while m_path still names the old contents. A file that was loaded
  // with skipped entries does not qualify, since it would push out a backup that may still hold
  // those values.
  if (ok && m_fileIsGood) keepBackup();
  if (ok && ::rename(temp.c_str(), m_path.c_str()) != 0) {
    why = errnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    log::error("Preferences: cannot save " + m_path + " (" + why + ")");
    return false;
  }
  m_dirty = false;
  m_fileIsGood = true;
  // The new file is in place; only its survival of a power cut is in doubt.
  if (!syncFolder(m_folder, why))
    log::warning("Preferences: cannot flush the folder of " + m_path + " (" + why + ")");
  return true;
}

// A clean store counts as success and does not touch the disk.
bool PreferenceStore::saveIfDirty() {
  return !m_dirty || save();
}

// Unsaved changes are lost: load empties the values before it reads the file again.
void PreferenceStore::reload() {
  load();
}

// Has the same effect as reload: what was not saved is gone, and the values come from the disk
// again.
void PreferenceStore::kill() {
  load();
}

// The file about to be replaced becomes the backup by a second name for it, so a save writes no
// more data than before. The link goes in under a temporary name and is renamed over the old
// backup, so a kill at any point leaves a backup in place; the folder flush at the end of the
// save makes it durable with the new file.
void PreferenceStore::keepBackup() {
  // link refuses a name that already exists, so a staging name left from before has to go first.
  const std::string staging = m_backupPath + ".tmp";
  ::unlink(staging.c_str());
  if (::link(m_path.c_str(), staging.c_str()) != 0) {
    // ENOENT means there is no file to link, so nothing is logged. Other failures only warn,
    // because the save can go on without a fresh backup.
    if (errno != ENOENT)
      log::warning("Preferences: cannot keep a backup of " + m_path + " (" + errnoText(errno) +
                   ")");
    return;
  }
  if (::rename(staging.c_str(), m_backupPath.c_str()) != 0) {
    log::warning("Preferences: cannot keep a backup of " + m_path + " (" + errnoText(errno) + ")");
    ::unlink(staging.c_str());
  }
}

// Rebuilds the values from the disk. A whole file is used as it is, skipped entries are filled in
// from the backup, and a missing or rejected file gives way to the backup or, without one, to
// defaults. Only the first case sets m_fileIsGood, so after the others the next save leaves the
// existing backup alone.
void PreferenceStore::load() {
  m_values.clear();
  m_dirty = false;
  m_fileIsGood = false;
  if (m_path.empty()) return;

  std::vector<std::string> skipped;
  std::string why;
  const LoadResult result = loadFile(m_path, m_values, skipped, why);
  if (result == LoadResult::Ok && skipped.empty()) {
    m_fileIsGood = true;
    return;
  }

  // The file holds less than the last save put there: the backup, one save older, fills in.
  Values backup;
  std::vector<std::string> backupSkipped;
  std::string backupWhy;
  // Reached only when the main file fell short, so an ordinary load reads a single file.
  const LoadResult backupResult = loadFile(m_backupPath, backup, backupSkipped, backupWhy);
  const bool haveBackup = backupResult == LoadResult::Ok;
  // A missing backup passes without a message, as it is normal before a second save has been made.
  if (backupResult == LoadResult::Rejected)
    log::warning("Preferences: the backup " + m_backupPath + " " + backupWhy + ", not used");

  switch (result) {
  case LoadResult::Ok:
    // Entries of the wrong shape were skipped; the backup's values of those keys are the best
    // left, and the file stays unused as a backup until it is saved again.
    if (!haveBackup) return;
    // Only the skipped keys are looked up, so newer good values stay. If the file holds a good
    // "level" of 3 and a damaged "name", and the backup holds level 2 and name "A", the result is
    // level 3 and name "A".
    for (const std::string& key : skipped) {
      const auto it = backup.find(key);
      if (it == backup.end()) continue;
      m_values.insert_or_assign(key, it->second);
      log::warning("Preferences: " + inQuotes(key) + " taken from the backup " + m_backupPath);
    }
    return;
  case LoadResult::Missing:
    if (!haveBackup) {
      log::warning("Preferences: no file at " + m_path + ", starting with defaults");
      return;
    }
    m_values = std::move(backup);
    log::warning("Preferences: no file at " + m_path + ", loaded the backup " + m_backupPath +
                 " (the last save may be missing)");
    return;
  case LoadResult::Rejected: {
    std::string asideWhy;
    // A failed move is only logged; the backup, if there is one, is still loaded below.
    const auto aside = moveAside(m_path, asideWhy);
    log::error("Preferences: " + m_path + " " + why + "; " +
               (aside ? "moved to " + *aside : "cannot move it aside (" + asideWhy + ")") +
               (haveBackup ? std::string() : ", starting with defaults"));
    if (!haveBackup) return;
    m_values = std::move(backup);
    log::warning("Preferences: loaded the backup " + m_backupPath + " instead of " + m_path +
                 " (the last save may be missing)");
    return;
  }
  }
}

// One store serves the whole process. It is built on first use and has no folder until open is
// called.
PreferenceStore& preferences() {
  static PreferenceStore store;
  return store;
}

// An empty folder name leaves the store closed and empty, working in memory only.
void resetPreferencesForTest(const std::string& folder) {
  preferences().close();
  if (!folder.empty()) preferences().open(folder);
}

} // namespace engine
