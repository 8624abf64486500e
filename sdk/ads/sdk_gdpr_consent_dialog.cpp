/*
 * Asks the player about personalised ads and keeps the answer in the preferences. Show builds the
 * dialog, sets the toggle from the stored value and adds one link row per address; Close stores
 * the toggle, answers the callback and removes the dialog. Apart from the dialog, IsGDPRApplicable
 * asks a server whether the region rules apply and remembers the answer in a static that
 * resetStatics clears.
 */
#include "sdk/ads/sdk_gdpr_consent_dialog.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_toggle.h"
#include "sdk/ads/sdk_dialog_frame.h"
#include "sdk/ads/sdk_link_row.h"

std::optional<bool> SdkGDPRConsentDialog::m_isGDPRApplicable;

void SdkGDPRConsentDialog::resetStatics() {
  m_isGDPRApplicable.reset();
}

namespace {
// The key's closing quote and colon are part of the marker, so the value starts right after it. A
// space between quote and colon would prevent a match.
constexpr const char* kMarker = "is_request_in_eea_or_unknown\":";
} // namespace

void SdkGDPRConsentDialog::describe(engine::ClassBuilder<SdkGDPRConsentDialog>& c) {
  c.field("m_PrivacyPolicies", &SdkGDPRConsentDialog::m_PrivacyPolicies)
      .field("m_PrivacyPolicyItem", &SdkGDPRConsentDialog::m_PrivacyPolicyItem)
      .field("m_SlidingToggle", &SdkGDPRConsentDialog::m_SlidingToggle)
      .field("m_BtnClose", &SdkGDPRConsentDialog::m_BtnClose)
      .field("m_BtnClose2", &SdkGDPRConsentDialog::m_BtnClose2)
      .method("Close", &SdkGDPRConsentDialog::Close);
}

// A missing key reads as 1, so personalisation counts as on until a choice is stored.
bool SdkGDPRConsentDialog::m_IsAdsPersonalization() {
  return engine::preferences().getInt(AdsPersonalizationKey, 1) == 1;
}

void SdkGDPRConsentDialog::set_m_IsAdsPersonalization(bool value) {
  engine::preferences().setInt(AdsPersonalizationKey, value ? 1 : 0);
  // A store without a folder (a headless run) keeps the value in memory.
  if (!engine::preferences().path().empty()) engine::preferences().save();
}

void SdkGDPRConsentDialog::awake() {
  // The listeners hold a Ref and test it at each click, because the dialog may be gone by then.
  engine::Ref<SdkGDPRConsentDialog> self(this);
  auto close = [self] {
    if (auto* dialog = self.get()) dialog->Close();
  };
  if (auto* b = m_BtnClose.get()) b->onClick.addListener(close);
  if (auto* b = m_BtnClose2.get()) b->onClick.addListener(close);
}

SdkGDPRConsentDialog* SdkGDPRConsentDialog::Show(const std::vector<std::string>& urls,
                                                 std::function<void(bool)> callback) {
  SdkGDPRConsentDialog* dialog =
      SdkDialogFrame::open<SdkGDPRConsentDialog>(kTemplateHight, kTemplateWidth, "consent dialog");
  // The callback is dropped unanswered in this case, so a caller that waits for it must check for
  // null.
  if (!dialog) return nullptr;
  engine::World& world = engine::World::get();
  dialog->m_Callback = std::move(callback);
  if (auto* toggle = dialog->m_SlidingToggle.get()) toggle->setIsOn(m_IsAdsPersonalization());
  for (const std::string& url : urls) {
    engine::GameObject* parent = dialog->m_PrivacyPolicies.get();
    engine::GameObject* row = dialog->m_PrivacyPolicyItem
                                  ? world.instantiate(dialog->m_PrivacyPolicyItem, parent)
                                  : nullptr;
    // Without an item template the dialog still opens, just without links.
    if (!row) continue;
    row->transform().setLocalScale(glm::vec3(1.0f));
    // The address serves both as the visible text and as the link.
    if (auto* link = row->get<SdkLinkRow>()) link->Set(url, url);
  }
  return dialog;
}

void SdkGDPRConsentDialog::Close() {
  if (m_Closed) return;
  // Set before anything else, so a second button press, or a callback that calls Close, cannot
  // answer twice.
  m_Closed = true;
  auto* toggle = m_SlidingToggle.get();
  // A dialog without a toggle keeps the stored choice.
  bool value = toggle ? toggle->isOn() : m_IsAdsPersonalization();
  // Stored before the callback runs, so a callback that reads the preference sees the new value.
  set_m_IsAdsPersonalization(value);
  std::function<void(bool)> callback = std::move(m_Callback);
  if (callback) callback(value);
  engine::World::get().destroy(gameObject());
}

void SdkGDPRConsentDialog::IsGDPRApplicable2(std::function<void(bool)> callback) {
  if (callback) callback(true);
}

// Only a value that begins with "false" gives false; a missing marker, an empty value or any other
// text counts as applicable. For a marker followed by " false}", the loop skips the space and the
// five characters compared match, so the result is false.
bool SdkGDPRConsentDialog::ParseIsGDPRApplicable(const std::string& text) {
  size_t at = text.find(kMarker);
  if (at == std::string::npos) return true;
  size_t rest = at + std::char_traits<char>::length(kMarker);
  while (rest < text.size() && std::isspace(static_cast<unsigned char>(text[rest]))) ++rest;
  if (rest >= text.size()) return true;
  return text.compare(rest, 5, "false") != 0;
}

bool SdkGDPRConsentDialog::IsGDPRApplicable() {
  if (m_isGDPRApplicable) return *m_isGDPRApplicable;
  std::optional<std::string> text =
      engine::World::get().service<engine::HttpClient>().downloadText(EU_QUERY_URL);
  // A failed download leaves this true, so an unknown region is treated as one where the rules
  // apply.
  bool answer = true;
  if (!text) {
    engine::log::error("AD: Download EU_QUERY_URL failed");
  } else {
    engine::log::info("AD: Download EU_QUERY_URL: " + *text);
    answer = ParseIsGDPRApplicable(*text);
  }
  // The fallback answer is cached too: after a failed download later calls do not try again until
  // resetStatics.
  m_isGDPRApplicable = answer;
  return answer;
}
