#pragma once

#include <mutex>
#include <string>

#include <curl/curl.h>

namespace engine {

// The network library's functions the HTTP client calls, each with its own type.
struct CurlApi {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// The network library, opened the first time a request needs the network instead of being linked:
// a linked one loads and relocates some thirty libraries (TLS, Kerberos, LDAP, ...) at every start
// of the process, and most runs never go past the fake routes and local files. Any thread may call
// api(): the first call opens the library, takes its functions and starts it (the library's global
// start-up, before any other call into it); every later call returns the same answer without
// waiting. A library that cannot be opened, or lacks a function, is logged once and api() stays
// empty, so that each network request fails as a transport error. The library stays loaded until
// the process exits, as a linked one would.
class CurlLibrary {
public:
  static constexpr const char* kFileName = "libcurl.so.4";

  // `fileName` is looked up as dlopen does; only tests name another file.
  explicit CurlLibrary(std::string fileName);
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  // The process's library, shared by every HTTP client. Being loaded is the process's state, not
  // a world's: a world reset keeps it.
  static CurlLibrary& process();

  // The functions, or null when the library cannot be used (see failure()).
  const CurlApi* api();
  // Why api() is null: the library's name and the loader's reason; empty when it loaded. Loads
  // first, like api().
  const std::string& failure();
  const std::string& fileName() const { return m_fileName; }

private:
  void load();

  std::string m_fileName;
  std::once_flag m_once;
  CurlApi m_api;
  bool m_ready = false;
  std::string m_failure;
};

} // namespace engine
