/*
 * Gives a test its own content folder on disk, made in the constructor under the system's
 * temporary directory and deleted with its contents in the destructor. Tests write files through
 * the helpers and then open the folder as content, with the project file in place first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"

namespace engine::testing {

// A throw-away authored-data folder laid out like the game's own, removed when it goes away.
class ContentFolder {
public:
  ContentFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel_content_XXXXXX").string();
    // mkdtemp fills in the X characters in place; on failure the root stays empty.
    if (::mkdtemp(pattern.data())) m_root = pattern;
    EXPECT_FALSE(m_root.empty());
  }
  ~ContentFolder() {
    std::error_code ec;
    // The error code overload reports failure without throwing out of the destructor.
    if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
  }
  // A copy would delete the same folder a second time, or while the other still uses it.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::string& root() const { return m_root; }

  // Writes `text` at `relative` under the root, making folders as needed.
  void write(const std::string& relative, std::string_view text) const {
    std::filesystem::path p = std::filesystem::path(m_root) / relative;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps sizes and malformed bytes exact; truncation lets a test replace a file.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  void project(std::string_view json) const { write("project.json", json); }
  void scene(const std::string& name, std::string_view json) const {
    write("scenes/" + name + Content::kSceneSuffix, json);
  }
  void templateFile(const std::string& path, std::string_view json) const {
    write("resources/" + path + Content::kTemplateSuffix, json);
  }

  std::shared_ptr<Content> open() const { return Content::open(m_root); }

private:
  std::string m_root;
};

} // namespace engine::testing
