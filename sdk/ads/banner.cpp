/*
 * Runs one banner unit on a platform view that is replaced at each request. The view's events are
 * posted through the base unit and reach the handlers only if they come from the current view.
 * RequestAd has to come before Show or Hide can affect anything on screen.
 */
#include "sdk/ads/banner.h"

#include "engine/core/log.h"

namespace ZnSDK::Ad {

Banner::Banner(int id, std::string adUnitId, bool isNpa, engine::AdSize adSize,
               engine::AdPosition adPosition)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_AdSize(adSize), m_AdPosition(adPosition) {}

void Banner::PostForView(const std::weak_ptr<engine::BannerView>& view,
                         std::function<void(Banner&)> step) {
  Post([view, step = std::move(step)](AdBase& unit) {
    auto& self = static_cast<Banner&>(unit);
    // A view destroyed by a newer request may still have answers in flight; they must not
    // settle the newer request.
    auto current = view.lock();
    // Say view A is replaced by B and A's failure arrives late: either A is gone and the lock is
    // null, or it is still held elsewhere and differs from m_BannerView. Both are dropped.
    if (!current || current != self.m_BannerView) return;
    step(self);
  });
}

void Banner::CreateAd() {
  AdBase::CreateAd();
  if (m_BannerView) m_BannerView->destroy();
  m_BannerView = engine::BannerView::create(AdUnitId(), m_AdSize, m_AdPosition);
  // The handlers are stored in the view itself, so a shared pointer captured there would keep the
  // view alive for good.
  std::weak_ptr<engine::BannerView> view = m_BannerView;
  m_BannerView->onLoaded = [this, view] {
    PostForView(view, [](Banner& self) { self.HandleOnAdLoaded(); });
  };
  m_BannerView->onFailedToLoad = [this, view](const engine::AdError& error) {
    PostForView(view, [error](Banner& self) {
      engine::log::info("AD: Banner AdFailedToLoad with message: " + error.toString() +
                        "Id:" + std::to_string(self.Id()));
      self.LoadFailureEvent(error);
      self.HandleOnAdFailedToLoad();
    });
  };
  m_BannerView->onOpened = [this, view] {
    PostForView(view, [](Banner& self) { self.HandleOnAdOpening(); });
  };
  m_BannerView->onClosed = [this, view] {
    PostForView(view, [](Banner& self) { self.HandleOnAdClosed(); });
  };
}

void Banner::RequestAd() {
  CreateAd();
  // Loading starts only after CreateAd has attached the handlers, so an early answer is not lost.
  m_BannerView->loadAd(GetAdRequest());
}

void Banner::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (m_BannerView) {
    m_BannerView->hide();
    m_BannerView->show();
  }
}

void Banner::Hide() {
  AdBase::Hide();
  if (m_BannerView) m_BannerView->hide();
}

} // namespace ZnSDK::Ad
