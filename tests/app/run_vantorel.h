#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vantorel_test {

// What one run of the built runner printed (stdout and stderr) and its exit status.
struct Run {
  int status = -1;
  std::string out;
};

inline Run runVantorel(const std::string& args) {
  std::string cmd = std::string(VANTOREL_TEST_BINARY_DIR) + "/vantorel " + args + " 2>&1";
  Run r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int rc = pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

} // namespace vantorel_test
