#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path checkout() {
  const char* content = std::getenv("VANTOREL_CONTENT");
  return content ? std::filesystem::path(content).parent_path() : std::filesystem::path();
}

// The README's script example is this file, shown as it stands, and it runs as written from a
// fresh data folder: through the consent dialog of a first start, the menus and a mission.
TEST(ReadmeScript, TheReadmeShowsTheExampleScriptAndItRunsFromAFreshDataFolder) {
  ASSERT_FALSE(checkout().empty()) << "VANTOREL_CONTENT is not set";
  std::filesystem::path script = checkout() / "tests/app/scripts/readme.txt";
  std::string text = readFile(script);
  ASSERT_FALSE(text.empty()) << script;
  EXPECT_NE(readFile(checkout() / "README.md").find("```text\n" + text + "```\n"),
            std::string::npos)
      << "the README shows tests/app/scripts/readme.txt as it stands";

  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-readme-XXXXXX").string();
  std::string data = mkdtemp(tpl.data());
  auto r = vantorel_test::runVantorel("--data " + data + " --script " + script.string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(" frames, "), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

} // namespace
