#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace installChecks {

inline std::string sourceText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The component type names an install file lists, in its order.
inline std::vector<std::string> listedComponentNames(const std::string& installFile) {
  std::string text = sourceText(std::filesystem::path(VANTOREL_SOURCE_DIR) / installFile);
  std::regex entry(R"re(registerComponent<[^>]+>\("([^"]+)"\))re");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
       it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// The sources under `folder` that register a component type, a built-in system or a static
// reset, other than the files allowed to.
inline std::vector<std::string> registeringSources(const std::string& folder,
                                                   const std::vector<std::string>& allowed) {
  namespace fs = std::filesystem;
  const fs::path root(VANTOREL_SOURCE_DIR);
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string rel = fs::relative(e.path(), root).generic_string();
    bool skip = std::any_of(allowed.begin(), allowed.end(),
                            [&](const std::string& a) { return rel.rfind(a, 0) == 0; });
    if (skip) continue;
    std::string text = sourceText(e.path());
    for (const char* token :
         {"registerComponent<", "registerBuiltInSystem<", "registerStaticReset"})
      if (text.find(token) != std::string::npos) found.push_back(rel + " (" + token + ")");
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The run of `all` that starts at the first occurrence of `expected.front()` and is as long as
// `expected`: a layer's install registers its entries one after another, after whatever was
// registered before it.
inline std::vector<std::string> runOf(const std::vector<std::string>& all,
                                      const std::vector<std::string>& expected) {
  auto start = std::find(all.begin(), all.end(), expected.front());
  auto left = static_cast<size_t>(std::distance(start, all.end()));
  return {start, start + static_cast<std::ptrdiff_t>(std::min(left, expected.size()))};
}

// Each expected entry is registered exactly once.
inline void expectEachOnce(const std::vector<std::string>& all,
                           const std::vector<std::string>& expected) {
  for (const std::string& e : expected) EXPECT_EQ(std::count(all.begin(), all.end(), e), 1) << e;
}

} // namespace installChecks
