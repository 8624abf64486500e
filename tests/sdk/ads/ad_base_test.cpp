/*
 * Drives single ad units, with no manager around them, against scripted network answers. The usual
 * path is a script for the unit's id, then RequestAd with a StateLog handler, then advance() to
 * let the answer or the time-out arrive. The checks read the states the handler got, the log
 * lines, the events and the calls that reached the network.
 */
#include "sdk/ads/ad_base.h"

#include "sdk/ads/app_open.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/interstitial.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;
using ZnSDK::Ad::AdBase;
using ZnSDK::Ad::Interstitial;

class AdBaseTest : public AdsTest {
protected:
  std::shared_ptr<Interstitial> unit = std::make_shared<Interstitial>(2, "itt-a", false);
  StateLog log;
};

// Twenty characters pass whole, but the 21 of the third case are cut to 19. Spaces, dots, colons
// and angle brackets each become one underscore, so a short message keeps its length.
TEST_F(AdBaseTest, EventStringFitsErrorMessagesIntoEventNames) {
  struct Case {
    std::string in, out;
  };
  for (auto& [in, out] :
       {Case{"", ""}, Case{"12345678901234567890", "12345678901234567890"},
        Case{"123456789012345678901", "1234567890123456789"},
        Case{"Request timed out.", "Request_timed_out_"}, Case{"a.b c:d<e>f", "a_b_c_d_e_f"}})
    EXPECT_EQ(AdBase::EventString(in), out) << in;
}

TEST_F(AdBaseTest, RequestReportsLoadingAtOnceWithItsLinesAndEvents) {
  script("itt-a", Answer::Fill);
  unit->RequestAd(log.handler());
  EXPECT_EQ(log.states, std::vector<AdState>{AdState::OnAdLoading});
  EXPECT_EQ(unit->AdLoadState(), AdState::OnAdLoading);
  EXPECT_TRUE(hasInfo("AD_Itt RequestAd, Id:2"));
  EXPECT_TRUE(hasInfo("AD: Itt CreateAd, Id:2"));
  EXPECT_TRUE(hasInfo("Ad Request Npa false"));
  advance(1);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded}));
  EXPECT_TRUE(unit->IsLoaded());
  for (auto name : {"AD_Itt_RequestAd", "AD_Itt_RequestAd_Id_2", "AD_Itt_RequestAd_Id_2_None",
                    "AD_Itt_OnAdLoaded_Id_2_None"})
    EXPECT_TRUE(hasEvent(name)) << name;
}

// The limit is 90 s and a second request moves it: asked at 0 and 30 s, the unit has not timed out
// at 119 s but has at 121 s. The count is still 1 at 300 s, so the first request leaves no
// time-out of its own behind.
TEST_F(AdBaseTest, TimeOutComesOnceNinetySecondsAfterTheLatestRequest) {
  struct Case {
    double latency;     // <0: never answers
    double secondAfter; // a second request this many seconds after the first; <0: none
    double checkAt;
    int timeOuts;
  };
  for (auto c : {Case{89, -1, 100, 0}, Case{-1, -1, 89.5, 0}, Case{-1, -1, 91, 1},
                 Case{-1, 30, 119, 0}, Case{-1, 30, 121, 1}, Case{-1, 30, 300, 1}}) {
    SCOPED_TRACE(testing::Message() << c.latency << " " << c.secondAfter << " " << c.checkAt);
    auto u = std::make_shared<Interstitial>(0, "itt-t", false);
    StateLog l;
    if (c.latency < 0)
      script("itt-t", Answer::Silence);
    else
      script("itt-t", Answer::Fill, c.latency);
    double start = now();
    u->RequestAd(l.handler());
    if (c.secondAfter >= 0) {
      advance(c.secondAfter);
      u->RequestAd(l.handler());
    }
    // checkAt counts from the first request, so time already spent is taken off: 121 with a second
    // request at 30 leaves 91 s.
    advance(c.checkAt - (now() - start));
    EXPECT_EQ(l.count(AdState::OnAdTimeOutLoad), c.timeOuts);
  }
}

TEST_F(AdBaseTest, ALateAnswerAfterTheTimeOutIsStillReported) {
  script("itt-a", Answer::Fill, 120);
  unit->RequestAd(log.handler());
  advance(100);
  EXPECT_EQ(unit->AdLoadState(), AdState::OnAdTimeOutLoad);
  EXPECT_TRUE(hasInfo("AD: Request Time Out, ADType: Itt"));
  EXPECT_TRUE(hasEvent("AD_Itt_RequestAdTimeOut_Id_2_None"));
  advance(21);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdTimeOutLoad,
                                              AdState::OnAdLoaded}));
  EXPECT_TRUE(unit->IsLoaded());
}

// The flag changes while the first load is already out, so that call carries no npa=1. The second
// request, made after the NoFill has arrived, does.
TEST_F(AdBaseTest, NpaTakesEffectAtTheNextRequest) {
  script("itt-a", Answer::NoFill);
  unit->RequestAd(log.handler());
  unit->set_IsNpa(true);
  advance(1);
  unit->RequestAd(log.handler());
  EXPECT_EQ(calls("interstitial.load"),
            (std::vector<std::string>{"interstitial.load itt-a", "interstitial.load itt-a npa=1"}));
  EXPECT_TRUE(hasInfo("Ad Request Npa True"));
}

TEST_F(AdBaseTest, HideBeforeAnyRequestReportsToNoOne) {
  unit->Hide();
  EXPECT_EQ(unit->AdState(), AdState::OnAdHided);
  EXPECT_EQ(unit->AdLoadState(), AdState::None);
  EXPECT_TRUE(hasInfo("AD: Itt Hide, Id:2"));
  EXPECT_TRUE(log.states.empty());
}

// A self-promotion id counts only for its own format: the banner id on an interstitial is not
// recognised, and app-open stays an ordinary ad even with the interstitial id.
TEST_F(AdBaseTest, SelfPromotionIdsAreKnownByFormatExceptAppOpen) {
  auto selfItt = std::make_shared<Interstitial>(0, config().SelfAds_InterstitialAdID(), false);
  auto selfBanner = std::make_shared<ZnSDK::Ad::Banner>(
      0, config().SelfAds_BannerID(), false, engine::AdSize::Banner, engine::AdPosition::Bottom);
  auto wrongFormat = std::make_shared<Interstitial>(0, config().SelfAds_BannerID(), false);
  auto appOpen =
      std::make_shared<ZnSDK::Ad::AppOpen>(0, config().SelfAds_InterstitialAdID(), false);
  EXPECT_TRUE(selfItt->IsSelfAd());
  EXPECT_TRUE(selfBanner->IsSelfAd());
  EXPECT_FALSE(wrongFormat->IsSelfAd());
  EXPECT_FALSE(appOpen->IsSelfAd());
}

// One failure sends four events, each name adding a part to the one before, down to the message
// with its spaces and dot replaced.
TEST_F(AdBaseTest, LoadFailureCarriesTheCutErrorInItsEvent) {
  engine::AdUnitScript s;
  s.answer = Answer::Error;
  s.errorCode = 2;
  s.errorMessage = "Request timed out.";
  script("itt-a", s);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(unit->AdLoadState(), AdState::OnAdFailedToLoad);
  for (auto name :
       {"AD_I_FL", "AD_I_FL_Id_2", "AD_I_FL_Id_2_2", "AD_I_FL_Id_2_2_Request_timed_out_"})
    EXPECT_TRUE(hasEvent(name)) << name;
  EXPECT_TRUE(logs.contains(engine::log::Level::Error,
                            "interstitial ad failed to load an ad with error : "));
}

} // namespace
