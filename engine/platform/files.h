#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whole-file reads and writes. Any thread may call them; a write goes through a temp file and a
// rename, so readers see the old content or the new one, never half of it.
namespace engine::Files {

using Bytes = std::vector<uint8_t>;

bool exists(const std::string& path);
// Empty (with an error line) when the file is missing or unreadable, or larger than maxBytes.
std::optional<Bytes> readAllBytes(const std::string& path, size_t maxBytes = size_t(1) << 30);
std::optional<std::string> readAllText(const std::string& path);
// Creates or truncates the file; the parent folder is created when missing. False (with an
// error line) when the disk refuses; the old content is then kept.
bool writeAllBytes(const std::string& path, const Bytes& bytes);
bool writeAllText(const std::string& path, const std::string& text);
// "a" + "/" + "b", without doubling a separator; an empty side gives the other.
std::string join(const std::string& a, const std::string& b);
// A name that came from outside and may name one file inside a folder: not empty, no "/" or
// "\", not "." or "..", no NUL, and no longer than the system's limit on a name (255 bytes).
bool isPlainFileName(const std::string& name);

} // namespace engine::Files
