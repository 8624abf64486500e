#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The loader's own text for its last failure on this thread.
std::string loaderReason() {
  const char* reason = ::dlerror();
  return reason ? reason : "unknown reason";
}

// Takes `name` from `handle` into `slot` with the slot's own type; false, with the reason, if the
// library lacks it.
template <typename Function>
bool take(void* handle, const char* name, Function& slot, std::string& reason) {
  ::dlerror();
  void* symbol = ::dlsym(handle, name);
  if (!symbol) {
    reason = "no function " + std::string(name) + " (" + loaderReason() + ")";
    return false;
  }
  slot = reinterpret_cast<Function>(symbol);
  return true;
}

} // namespace

CurlLibrary::CurlLibrary(std::string fileName) : m_fileName(std::move(fileName)) {}

CurlLibrary& CurlLibrary::process() {
  static CurlLibrary library(kFileName);
  return library;
}

const CurlApi* CurlLibrary::api() {
  std::call_once(m_once, [this] { load(); });
  return m_ready ? &m_api : nullptr;
}

const std::string& CurlLibrary::failure() {
  std::call_once(m_once, [this] { load(); });
  return m_failure;
}

void CurlLibrary::load() {
  std::string reason;
  // Never closed: the functions taken from it stay valid for the whole process.
  void* handle = ::dlopen(m_fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  CurlApi api;
  if (!handle) {
    reason = loaderReason();
  } else if (take(handle, "curl_global_init", api.globalInit, reason) &&
             take(handle, "curl_easy_init", api.easyInit, reason) &&
             take(handle, "curl_easy_setopt", api.easySetopt, reason) &&
             take(handle, "curl_easy_perform", api.easyPerform, reason) &&
             take(handle, "curl_easy_getinfo", api.easyGetinfo, reason) &&
             take(handle, "curl_easy_strerror", api.easyStrerror, reason) &&
             take(handle, "curl_easy_cleanup", api.easyCleanup, reason) &&
             take(handle, "curl_slist_append", api.slistAppend, reason) &&
             take(handle, "curl_slist_free_all", api.slistFreeAll, reason)) {
    if (CURLcode code = api.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
      reason = "its start-up failed (" + std::string(api.easyStrerror(code)) + ")";
  }
  if (reason.empty()) {
    m_api = api;
    m_ready = true;
    return;
  }
  m_failure = "cannot use the network library " + m_fileName + ": " + reason;
  log::error("http: " + m_failure + "; network requests will fail");
}

} // namespace engine
