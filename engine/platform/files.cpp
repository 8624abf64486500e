/*
 * Reads and writes whole files, with failures reported through the return value and a line in the
 * error log. The text functions only convert to and from bytes, so the size limit, the checks and
 * the replacing of a file live in the byte functions. A write fills a temp file in the target's
 * folder, closes it and then renames it over the target. The remaining helpers judge or build path
 * strings, apart from one that asks the disk whether a regular file is there.
 */
#include "engine/platform/files.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine::Files {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<Bytes> readAllBytes(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) {
    log::error("files: no file " + path);
    return std::nullopt;
  }
  auto size = fs::file_size(path, ec);
  if (ec) {
    log::error("files: cannot read " + path + ": " + ec.message());
    return std::nullopt;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory; a file of exactly
  // maxBytes is accepted.
  if (size > maxBytes) {
    log::error("files: " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::error("files: cannot open " + path);
    return std::nullopt;
  }
  Bytes bytes(static_cast<size_t>(size));
  // An empty file skips the read and gives an empty vector, which callers can tell from the
  // nullopt of a failure.
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    log::error("files: short read of " + path);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> readAllText(const std::string& path) {
  auto bytes = readAllBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool writeAllBytes(const std::string& path, const Bytes& bytes) {
  if (path.empty()) {
    log::error("files: write to an empty path");
    return false;
  }
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The process id keeps processes apart and the counter keeps threads and successive writes
  // apart, so two writers do not share a temp file.
  static std::atomic<unsigned> counter{0};
  // Beside the target, so the rename stays on one disk; not named after it, so a target name of
  // the longest length the system allows still leaves room for the temp name.
  std::string temp = (target.parent_path() /
                      (".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                         .string();
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      log::error("files: cannot create " + temp);
      return false;
    }
    if (!bytes.empty())
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may meet a full disk only here, so the stream is tested after the flush.
    out.flush();
    if (!out) {
      log::error("files: cannot write " + temp);
      fs::remove(temp, ec);
      return false;
    }
  }
  // The scope above has closed the stream, so the temp file is complete before it takes the
  // target's name.
  fs::rename(temp, target, ec);
  if (ec) {
    log::error("files: cannot replace " + path + ": " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool writeAllText(const std::string& path, const std::string& text) {
  return writeAllBytes(path, Bytes(text.begin(), text.end()));
}

std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aSep = a.back() == '/';
  bool bSep = b.front() == '/';
  // Drops one of the two separators: "a/" and "/b" give "a/b".
  if (aSep && bSep) return a + b.substr(1);
  if (aSep || bSep) return a + b;
  return a + "/" + b;
}

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A longer name would be accepted here and fail only when the file is created.
  if (name.size() > NAME_MAX) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

} // namespace engine::Files
