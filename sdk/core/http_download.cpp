/*
 * Waits for one HTTP request inside a coroutine, hands the outcome to the callback first and then
 * counts it as an analytics event.
 */
#include "sdk/core/http_download.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"

namespace ZnSDK::Tools {

// Both parameters are taken by value so that they live in the coroutine across the wait. No member
// is used, so the HttpDownload object need not outlive the call.
engine::Routine HttpDownload::GetData(std::string uri, GetDataFn getData) {
  auto request = engine::World::get().service<engine::HttpClient>().get(uri);
  co_await engine::wait::until(request);
  if (!request->ok()) {
    if (getData) getData(std::nullopt);
    engine::log::error("HttpDownload Error: " + request->error());
    Analytics::Analytics::Event(
        {ToString(EventType::HttpDownload), ToString(HttpDownloadEnum::Failed), request->error()},
        {1});
    co_return;
  }
  if (getData) getData(request->bytes());
  Analytics::Analytics::Event(
      {ToString(EventType::HttpDownload), ToString(HttpDownloadEnum::Success)});
}

} // namespace ZnSDK::Tools
