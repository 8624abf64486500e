/*
 * Checks the application-wide functions: identity, language detection, quitting, opened links,
 * frame rate and the main thread test. Application keeps its records in shared state that is
 * reached through static functions, and the world's reset clears the links and the quit count.
 */
#include "engine/platform/application.h"

#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

using Application::SystemLanguage;

class ApplicationTest : public testing::WorldTest {};

TEST_F(ApplicationTest, Identity) {
  EXPECT_EQ(Application::identifier(), "com.tavik.vantorel");
  EXPECT_FALSE(Application::productName().empty());
  EXPECT_FALSE(Application::version().empty());
  EXPECT_EQ(Application::platform(), Application::Platform::Other);
  EXPECT_FALSE(Application::isEditor());
}

TEST_F(ApplicationTest, LanguageFromLocale) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    int number;
  };
  // The region decides only where it matters: zh_CN and zh_TW differ, while zh alone gives the
  // general Chinese. A hyphen works like an underscore, and "C", an empty locale and an unknown
  // code all give Unknown. The number pins the enumerator's integer value, so reordering the enum
  // fails here.
  for (auto [locale, language, number] :
       {Case{"en_US.UTF-8", SystemLanguage::English, 10},
        Case{"fr_FR.UTF-8", SystemLanguage::French, 14}, Case{"de", SystemLanguage::German, 15},
        Case{"pt-BR", SystemLanguage::Portuguese, 28},
        Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, 40},
        Case{"zh_TW", SystemLanguage::ChineseTraditional, 41},
        Case{"zh", SystemLanguage::Chinese, 6}, Case{"nb_NO", SystemLanguage::Norwegian, 26},
        Case{"sr_RS", SystemLanguage::SerboCroatian, 31},
        Case{"af_ZA", SystemLanguage::Afrikaans, 0}, Case{"vi_VN", SystemLanguage::Vietnamese, 39},
        Case{"C", SystemLanguage::Unknown, 42}, Case{"", SystemLanguage::Unknown, 42},
        Case{"xx_YY", SystemLanguage::Unknown, 42}}) {
    EXPECT_EQ(Application::languageFromLocale(locale), language) << locale;
    EXPECT_EQ(static_cast<int>(language), number) << locale;
  }
  // The override replaces the device's locale, so the result does not depend on the machine
  // running the test.
  Application::setLocaleForTest("ru_RU.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
}

TEST_F(ApplicationTest, QuitAndLinksAreRecorded) {
  Application::openUrl("market://search?q=pub:Tavik");
  Application::openUrl("https://example.invalid/privacy");
  EXPECT_EQ(
      Application::openedUrls(),
      (std::vector<std::string>{"market://search?q=pub:Tavik", "https://example.invalid/privacy"}));
  EXPECT_FALSE(world().quitRequested());
  Application::quit();
  EXPECT_EQ(Application::quitCount(), 1);
  // Quitting only raises a request on the world; the process goes on, which lets the test
  // continue.
  EXPECT_TRUE(world().quitRequested());
  Application::setTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  // Zero is not kept as a rate: it reads back as -1.
  Application::setTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);

  world().resetForTest();
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(Application::quitCount(), 0);
}

TEST_F(ApplicationTest, MainThreadCheck) {
  EXPECT_TRUE(Application::isMainThread());
  // Starts as true so that the check fails if the worker never writes it. The join comes before
  // the read, so the two threads do not touch it at once.
  bool onWorker = true;
  std::thread t([&] { onWorker = Application::isMainThread(); });
  t.join();
  EXPECT_FALSE(onWorker);
}

} // namespace
} // namespace engine
