#pragma once

#include <cstdint>
#include <string>

namespace Persist {

// Typed access to the engine's preference store. Stateless: every call goes straight to the
// store, adding only the encoding of booleans as "true"/"false". Setters never save; writers
// call Flush when their change must reach the disk. Main thread only.
class PlayerPrefs {
public:
  static bool HasKey(const std::string& key);

  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  // Kept as a float, so values beyond 2^24 lose precision.
  static void SetLong(const std::string& key, int64_t value);

  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static int GetInt(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue);
  // True only for the exact stored text "true"; an absent key gives the default.
  static bool GetBool(const std::string& key);
  static bool GetBool(const std::string& key, bool defaultValue);
  static int64_t GetLong(const std::string& key, int64_t defaultValue);

  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Saves every pending change now; inside a DeferredFlush scope, when the outermost scope
  // ends.
  static void Flush();

  // Coalesces the saves of a burst of stored writes that nothing can interrupt (the start-up
  // writes dozens of first-run values) into one save when the outermost scope ends. Whatever
  // was saved inside is on disk once the scope is left, as if each write had saved.
  class DeferredFlush {
  public:
    DeferredFlush();
    ~DeferredFlush();
    DeferredFlush(const DeferredFlush&) = delete;
    DeferredFlush& operator=(const DeferredFlush&) = delete;
  };

  // Kept for the callers of the old serialiser; they do nothing.
  static void Serialize() {}
  static void Deserialize() {}
  static void EscapeNonSeperators() {}
  static void DeEscapeNonSeperators() {}
  static void GetTypeValue() {}
};

} // namespace Persist
