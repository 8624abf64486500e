/*
 * Clones the default content folder into a uniquely named temporary directory on construction and
 * deletes it on destruction, so a test can damage single files while the real content stays as it
 * is. Writing, reading and removing all resolve their path through file(), which joins it to the
 * copy's root.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/content.h"

namespace game_testing {

// A throw-away copy of the game's content folder, to break on purpose; removed with the
// object. Paths are relative to the copy's root ("resources/Weapons.xml").
class ContentCopy {
public:
  ContentCopy() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorel_content_XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern names a real directory only after
    // the call succeeds.
    if (::mkdtemp(pattern.data())) m_root = pattern;
    std::filesystem::copy(engine::Content::defaultRoot(), m_root,
                          std::filesystem::copy_options::recursive);
  }
  ~ContentCopy() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(m_root, ec);
  }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const std::string& root() const { return m_root; }
  std::string file(const std::string& relative) const { return m_root + "/" + relative; }

  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(file(relative), std::ios::binary | std::ios::trunc) << text;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void remove(const std::string& relative) const { std::filesystem::remove(file(relative)); }

private:
  std::string m_root;
};

} // namespace game_testing
