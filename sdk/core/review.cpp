#include "sdk/core/review.h"

#include "engine/platform/review_client.h"
#include "engine/scene/world.h"
#include "sdk/core/orvan_thread.h"

namespace ZnSDK {

namespace {

// The review service's manager is the platform's client, kept by the world; the kit only keeps
// the token of the flow being launched.
std::optional<std::string> _playReviewInfo;

} // namespace

void Review::resetStatics() {
  _playReviewInfo.reset();
}

const std::optional<std::string>& Review::PlayReviewInfo() {
  return _playReviewInfo;
}

void Review::ShowReview() {
  if (auto* host = Tools::OrvanThread::Instance()) engine::start(*host, IEShowReview());
}

engine::Routine Review::IEShowReview() {
  engine::ReviewClient& manager = engine::World::get().service<engine::ReviewClient>();
  auto request = manager.requestFlow();
  co_await engine::wait::until(request);
  if (!request->isCompleted()) co_return;
  _playReviewInfo = request->result();
  auto launch = manager.launchFlow(*_playReviewInfo);
  co_await engine::wait::until(launch);
  _playReviewInfo.reset();
}

} // namespace ZnSDK
