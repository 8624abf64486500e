/*
 * Opens the consent and terms dialogs, presses their buttons and checks what comes back: the
 * caller's answer, the stored IsAdsPersonalization value and the accepted flag. Consent answers
 * are collected in a list on the fixture, so a test can compare the order over several dialogs.
 * The stored value links one consent dialog to the next, since it sets the toggle the next one
 * starts with. The dialogs are reached directly, through AdMgr and through the Test component.
 */
#include "sdk/ads/sdk_gdpr_consent_dialog.h"

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_toggle.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/sdk_link_row.h"
#include "sdk/ads/terms_of_service_dialog.h"
#include "sdk/ads/test.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

class KitDialogsTest : public ads::testing::AdsTest {
protected:
  // The screen size is static engine state that the template test changes, so it is put back
  // before the base class tears the world down.
  void TearDown() override {
    engine::Screen::reset();
    AdsTest::TearDown();
  }
  std::vector<bool> answers;
  SdkGDPRConsentDialog* showConsent(std::vector<std::string> urls = {"https://a.example/1",
                                                                     "https://b.example/2"}) {
    return SdkGDPRConsentDialog::Show(urls, [this](bool a) { answers.push_back(a); });
  }
  // Collects just the children that carry an SdkLinkRow, in child order, so indexes match the
  // order of the links and other children do not disturb the count.
  std::vector<SdkLinkRow*> rows(SdkGDPRConsentDialog* d) {
    std::vector<SdkLinkRow*> out;
    for (auto* child : d->m_PrivacyPolicies->children())
      if (auto* row = child->get<SdkLinkRow>()) out.push_back(row);
    return out;
  }
};

TEST_F(KitDialogsTest, TheTemplateFollowsTheScreenShape) {
  struct Case {
    int w, h;
    std::string consent, terms;
  };
  // The tall template needs a height greater than the width: 720x1280 gets it, while 800x480 and
  // the square 600x600 both get the wide one.
  for (auto& c : {Case{720, 1280, "GDPRConsentDialogCanvasHight", "GDPRDialogCanvasHight"},
                  Case{800, 480, "GDPRConsentDialogCanvasWidth", "GDPRDialogCanvasWidth"},
                  Case{600, 600, "GDPRConsentDialogCanvasWidth", "GDPRDialogCanvasWidth"}}) {
    engine::Screen::setSize(c.w, c.h);
    auto* consent = showConsent();
    auto* terms = TermsOfServiceDialog::Show("u1", "u2", nullptr);
    ASSERT_NE(consent, nullptr);
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(consent->gameObject()->name(), c.consent) << c.w << "x" << c.h;
    EXPECT_EQ(terms->gameObject()->name(), c.terms) << c.w << "x" << c.h;
    // Both dialogs are closed before the next shape, so that no two rounds have dialogs open
    // together.
    consent->Close();
    terms->Close();
  }
  EXPECT_TRUE(logs.errors().empty());
}

TEST_F(KitDialogsTest, ConsentListsTheLinksAndAnswersWithTheToggle) {
  auto* d = showConsent();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->m_SlidingToggle->isOn());
  auto r = rows(d);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]->Text(), "https://a.example/1");
  EXPECT_EQ(r[1]->Url(), "https://b.example/2");
  EXPECT_EQ(r[1]->gameObject()->transform().localScale(), glm::vec3(1.0f));
  r[0]->gameObject()->get<engine::UiButton>()->click();
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://a.example/1");
  d->m_BtnClose->click();
  // The answer arrives inside the click, before any frame has run.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(engine::preferences().getInt("IsAdsPersonalization", -1), 1);
  // The closed dialog leaves the world by the next frame, so the search waits for it.
  frames(1);
  EXPECT_EQ(world().findFirst<SdkGDPRConsentDialog>(), nullptr);
}

TEST_F(KitDialogsTest, BothCloseButtonsStoreAndAnswerTheSame) {
  for (int button = 0; button < 2; ++button) {
    auto* d = showConsent();
    // Each round flips whatever the toggle starts with. The first dialog starts on and answers
    // false, which is stored; the second therefore starts off and answers true. That gives the
    // list false, true and a final stored value of 1.
    d->m_SlidingToggle->setIsOn(!d->m_SlidingToggle->isOn());
    (button == 0 ? d->m_BtnClose : d->m_BtnClose2)->click();
    frames(1);
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(engine::preferences().getInt("IsAdsPersonalization", -1), 1);
  // The stored value is the next dialog's starting toggle.
  engine::preferences().setInt("IsAdsPersonalization", 0);
  EXPECT_FALSE(showConsent()->m_SlidingToggle->isOn());
}

TEST_F(KitDialogsTest, ConsentDialogOfTheAdLayerCarriesThreeLinksAndTheKitsPrivacyLast) {
  config().set_Url_Privacy("https://studio.example/privacy");
  ZnSDK::Ad::AdMgr::ShowGDPRConsentDialogAndWait([this](bool a) { answers.push_back(a); });
  auto* d = world().findFirst<SdkGDPRConsentDialog>();
  ASSERT_NE(d, nullptr);
  auto r = rows(d);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2]->Url(), "https://studio.example/privacy");
  d->m_SlidingToggle->setIsOn(false);
  d->m_BtnClose2->click();
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The ad layer writes the answer as text at error level, so this one error line is expected
  // output here.
  EXPECT_EQ(logs.errors(), std::vector<std::string>{"False"});
}

TEST_F(KitDialogsTest, TermsRowsAndCloseAreRecordedAndFlushed) {
  int closed = 0;
  auto* d = TermsOfServiceDialog::Show("https://t.example", "https://p.example", [&] { ++closed; });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_TermsOfService->Text(), "Terms of Service");
  EXPECT_EQ(d->m_TermsOfService->Url(), "https://t.example");
  EXPECT_EQ(d->m_PrivacyPolicy->Text(), "Privacy Policy");
  EXPECT_EQ(d->m_PrivacyPolicy->Url(), "https://p.example");
  // Opening the dialog does not count as acceptance; the flag changes with the close button.
  EXPECT_FALSE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
  d->m_BtnClose->click();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
}

TEST_F(KitDialogsTest, LiveEeaQueryReadsTheMarker) {
  struct Case {
    std::string text;
    bool applicable;
  };
  // Only the marker followed by false, with blanks allowed between, means not applicable. Another
  // value, a missing marker or text that ends after the colon is read as applicable.
  for (auto& c :
       {Case{"{\"is_request_in_eea_or_unknown\":  false}", false},
        Case{"{\"is_request_in_eea_or_unknown\":true}", true},
        Case{"{\"is_request_in_eea_or_unknown\": maybe}", true}, Case{"{\"other\": false}", true},
        Case{"x\"is_request_in_eea_or_unknown\":", true}})
    EXPECT_EQ(SdkGDPRConsentDialog::ParseIsGDPRApplicable(c.text), c.applicable) << c.text;
  // Parsing returns its result without storing it, so the static answer is still empty after the
  // five rows.
  EXPECT_TRUE(SdkGDPRConsentDialog::m_isGDPRApplicable == std::nullopt);
  // Starts false so that a true result also proves that the callback ran, and that it ran within
  // the call, as no frame is advanced.
  bool answered = false;
  SdkGDPRConsentDialog::IsGDPRApplicable2([&](bool a) { answered = a; });
  EXPECT_TRUE(answered);
}

} // namespace

namespace {

TEST_F(KitDialogsTest, TestComponentOpensBothDialogsAndLogsTheAnswer) {
  world().createObject("Test")->add<::Test>();
  // The component opens its dialogs when it starts, which takes a frame after it is added.
  frames(1);
  auto* consent = world().findFirst<SdkGDPRConsentDialog>();
  auto* terms = world().findFirst<TermsOfServiceDialog>();
  ASSERT_NE(consent, nullptr);
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(rows(consent).size(), 3u);
  terms->Close();
  // The toggle is left at its starting position, on, so closing logs True.
  consent->Close();
  EXPECT_EQ(logs.errors(), std::vector<std::string>{"True"});
}

} // namespace
