#pragma once

#include <string>
#include <vector>

// The app as the operating system sees it: identity, language, quitting and opening links.
// Links opened and quits asked for are recorded, since nothing leaves this build. Main thread
// only, except isMainThread, which any thread may call.
namespace engine::Application {

enum class Platform { DesktopEditor, Android, IPhone, Other };

// The engine's language numbering, 0 to 42.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

constexpr const char* kIdentifier = "com.tavik.vantorel";

std::string identifier();
std::string productName();
std::string version();
Platform platform();
bool isEditor();

// From the locale (LC_ALL, LC_MESSAGES, LANG, in that order) unless a test set one.
SystemLanguage systemLanguage();
void setLocaleForTest(const std::string& locale);
// "fr_FR.UTF-8" -> French; "zh_TW" -> ChineseTraditional; "C" or unknown -> Unknown.
SystemLanguage languageFromLocale(const std::string& locale);

// Ends the run after the current frame.
void quit();
int quitCount();
void openUrl(const std::string& url);
const std::vector<std::string>& openedUrls();

// Frames per second the app asks for; -1 is the platform default.
int targetFrameRate();
void setTargetFrameRate(int fps);

bool isMainThread();

void reset();

} // namespace engine::Application
