#include "game/state/player_prefs.h"

#include <cmath>
#include <limits>

#include "engine/prefs/preference_store.h"

namespace Persist {

namespace {

// Not reset with the other statics, on purpose: the depth counts the DeferredFlush scopes open on
// the stack, which a reset cannot close, and every scope puts both values back when it ends.
int g_deferDepth = 0;
bool g_flushPending = false;

} // namespace

PlayerPrefs::DeferredFlush::DeferredFlush() {
  ++g_deferDepth;
}

PlayerPrefs::DeferredFlush::~DeferredFlush() {
  if (--g_deferDepth > 0 || !g_flushPending) return;
  g_flushPending = false;
  Flush();
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return engine::preferences().hasKey(key);
}

// Rewriting a key with the value it already holds leaves the store as it is, so a flush after
// it has nothing to save.
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  auto& store = engine::preferences();
  if (store.kindOf(key) == engine::PreferenceStore::Kind::String && store.getString(key) == value)
    return;
  store.setString(key, value);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  auto& store = engine::preferences();
  if (store.kindOf(key) == engine::PreferenceStore::Kind::Int && store.getInt(key) == value) return;
  store.setInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  auto& store = engine::preferences();
  if (store.kindOf(key) == engine::PreferenceStore::Kind::Float && store.getFloat(key) == value)
    return;
  store.setFloat(key, value);
}

void PlayerPrefs::SetBool(const std::string& key, bool value) {
  SetString(key, value ? "true" : "false");
}

void PlayerPrefs::SetLong(const std::string& key, int64_t value) {
  engine::preferences().setFloat(key, static_cast<float>(value));
}

std::string PlayerPrefs::GetString(const std::string& key) {
  return GetString(key, "");
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return engine::preferences().getString(key, defaultValue);
}

int PlayerPrefs::GetInt(const std::string& key) {
  return GetInt(key, 0);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return engine::preferences().getInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key) {
  return GetFloat(key, 0.f);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return engine::preferences().getFloat(key, defaultValue);
}

bool PlayerPrefs::GetBool(const std::string& key) {
  return GetBool(key, false);
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  return GetString(key, defaultValue ? "true" : "false") == "true";
}

int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
  float stored = engine::preferences().getFloat(key, static_cast<float>(defaultValue));
  // Truncates back toward zero; a float outside the 64-bit range saturates instead of being
  // undefined.
  if (!std::isfinite(stored)) return defaultValue;
  constexpr float kLimit = 9.2233720e18f;
  if (stored >= kLimit) return std::numeric_limits<int64_t>::max();
  if (stored <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(stored);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  engine::preferences().deleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  engine::preferences().deleteAll();
}

void PlayerPrefs::Flush() {
  if (g_deferDepth > 0) {
    g_flushPending = true;
    return;
  }
  auto& store = engine::preferences();
  // A store without a folder (a run without a data folder) keeps everything in memory; there
  // is nothing to write to, so a flush is not a failure there.
  if (store.path().empty()) return;
  store.saveIfDirty();
}

} // namespace Persist
