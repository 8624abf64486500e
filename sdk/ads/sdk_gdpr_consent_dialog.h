#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiButton;
class UiToggle;
} // namespace engine

class SdkLinkRow;

// The consent dialog: privacy policy links and one on/off toggle that says whether ads may be
// personalised. Made from a template (portrait or landscape by the screen's shape) at every
// Show and destroyed when closed. Main thread only.
class SdkGDPRConsentDialog : public engine::Component {
public:
  static constexpr const char* kTemplateWidth = "GDPRConsentDialogCanvasWidth";
  static constexpr const char* kTemplateHight = "GDPRConsentDialogCanvasHight";
  static constexpr const char* AdsPersonalizationKey = "IsAdsPersonalization";
  static constexpr const char* EU_QUERY_URL = "https://adnetwork.example/getconfig/pubvendors";
  static constexpr const char* kAdNetworkPrivacyUrl = "https://adnetwork.example/privacy";
  static constexpr const char* kEnginePrivacyUrl = "https://engine.example/privacy-policy";

  // Opens the dialog; the callback receives the toggle's value when it closes. Returns the
  // dialog, or null (with an error line) when its template is missing.
  static SdkGDPRConsentDialog* Show(const std::vector<std::string>& urls,
                                    std::function<void(bool)> callback);
  // The EEA question as the ad layer asks it: every player counts as possibly in the EEA.
  static void IsGDPRApplicable2(std::function<void(bool)> callback);
  // The live EEA query; blocks its caller on the download. Cached for the run.
  static bool IsGDPRApplicable();
  // The marker test of the live query's answer.
  static bool ParseIsGDPRApplicable(const std::string& text);

  static bool m_IsAdsPersonalization();
  static void set_m_IsAdsPersonalization(bool value);

  // Stores the toggle, answers the callback and destroys the dialog; both close buttons do this.
  void Close();

  void awake() override;
  static void describe(engine::ClassBuilder<SdkGDPRConsentDialog>& c);

  engine::Ref<engine::GameObject> m_PrivacyPolicies;
  engine::TemplateRef m_PrivacyPolicyItem;
  engine::Ref<engine::UiToggle> m_SlidingToggle;
  engine::Ref<engine::UiButton> m_BtnClose;
  engine::Ref<engine::UiButton> m_BtnClose2;

  static std::optional<bool> m_isGDPRApplicable;
  // The region is unknown again; the install and every test reset call it.
  static void resetStatics();

private:
  std::function<void(bool)> m_Callback;
  bool m_Closed = false;
};
