/*
 * Keeps the app's quits, opened links, frame rate and locale override in one State object, which
 * reset() replaces as a whole. The main thread's id lives outside it and so survives a reset. The
 * system language is worked out again on each request, from the override if there is one and
 * otherwise from the environment.
 */
#include "engine/platform/application.h"

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine::Application {
namespace {

struct State {
  int quits = 0;
  std::vector<std::string> urls;
  int targetFrameRate = -1;
  // A separate flag, so that a test can set an empty locale and get Unknown instead of the
  // environment's language.
  bool localeSet = false;
  std::string locale;
};

State& state() {
  static State s;
  return s;
}

// Static initialisers run on the thread that starts the process, so the first call, from the
// one below, takes that thread.
std::thread::id& mainThread() {
  static std::thread::id id = std::this_thread::get_id();
  return id;
}

// Exists for its initialiser. Without it the first caller of isMainThread() would be taken for the
// main thread, even a worker.
const bool kMainThreadTaken = [] {
  mainThread();
  return true;
}();

std::string environmentLocale() {
  // Variables set to an empty string are skipped, so an empty LC_ALL still lets LANG decide.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "";
}

} // namespace

std::string identifier() {
  return kIdentifier;
}
std::string productName() {
  return "Vantorel";
}
std::string version() {
  return "1.0";
}
Platform platform() {
  return Platform::Other;
}
bool isEditor() {
  return false;
}

SystemLanguage languageFromLocale(const std::string& locale) {
  std::string lang, region;
  size_t i = 0;
  // The casts matter: std::isalpha is undefined for negative char values.
  for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  // Reads only the part right after the language, up to the next non-letter: "pt-br.UTF-8" gives
  // "pt" and "BR", "zh-Hant-TW" gives "zh" and "HANT".
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-'))
    for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
      region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  using L = SystemLanguage;
  // Chinese is the one language split by region or script; with neither recognised it stays plain
  // Chinese.
  if (lang == "zh") {
    if (region == "TW" || region == "HK" || region == "MO" || region == "HANT")
      return L::ChineseTraditional;
    if (region == "CN" || region == "SG" || region == "HANS") return L::ChineseSimplified;
    return L::Chinese;
  }
  struct Entry {
    const char* code;
    L language;
  };
  // Codes must be lower case to match. Several may share a language, such as the older "iw" and
  // "in" beside "he" and "id".
  static constexpr Entry kTable[] = {
      {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
      {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
      {"cs", L::Czech},         {"da", L::Danish},        {"nl", L::Dutch},
      {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
      {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
      {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},
      {"hu", L::Hungarian},     {"is", L::Icelandic},     {"id", L::Indonesian},
      {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
      {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},
      {"no", L::Norwegian},     {"nb", L::Norwegian},     {"nn", L::Norwegian},
      {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},
      {"ru", L::Russian},       {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
      {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian}, {"sk", L::Slovak},
      {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
      {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},
      {"vi", L::Vietnamese}};
  for (const Entry& e : kTable)
    if (lang == e.code) return e.language;
  return L::Unknown;
}

SystemLanguage systemLanguage() {
  return languageFromLocale(state().localeSet ? state().locale : environmentLocale());
}

void setLocaleForTest(const std::string& locale) {
  state().localeSet = true;
  state().locale = locale;
}

void quit() {
  ++state().quits;
  log::info("application: quit");
  World::get().quit();
}

int quitCount() {
  return state().quits;
}

void openUrl(const std::string& url) {
  log::info("application: open " + url);
  state().urls.push_back(url);
}

// The reference stays valid across reset(), which empties the list behind it.
const std::vector<std::string>& openedUrls() {
  return state().urls;
}

int targetFrameRate() {
  return state().targetFrameRate;
}
void setTargetFrameRate(int fps) {
  // Zero and negative rates all become -1, so the platform default has a single value.
  state().targetFrameRate = fps <= 0 ? -1 : fps;
}

bool isMainThread() {
  return std::this_thread::get_id() == mainThread();
}

void reset() {
  state() = State();
}

} // namespace engine::Application
