#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiButton;
}

class SdkLinkRow;

// The terms dialog: a terms-of-service link, a privacy policy link and a close button that
// records that the player closed it. Made from a template (portrait or landscape by the
// screen's shape) at every Show and destroyed when closed. Main thread only.
class TermsOfServiceDialog : public engine::Component {
public:
  using Action = std::function<void()>;
  static constexpr const char* kTemplateWidth = "GDPRDialogCanvasWidth";
  static constexpr const char* kTemplateHight = "GDPRDialogCanvasHight";
  static constexpr const char* IsTermsOfServiceAcceptedStr = "IsTermsOfServiceAccepted";
  static constexpr const char* m_UrlTermsOfServiceName = "Terms of Service";
  static constexpr const char* m_UrlPrivacyPolicyName = "Privacy Policy";

  // Returns the dialog, or null (with an error line) when its template is missing.
  static TermsOfServiceDialog* Show(const std::string& url1, const std::string& url2,
                                    Action closeAction);

  static bool IsTermsOfServiceAccepted();
  static void set_IsTermsOfServiceAccepted(bool value);

  void Close();

  void awake() override;
  static void describe(engine::ClassBuilder<TermsOfServiceDialog>& c);

  engine::Ref<SdkLinkRow> m_TermsOfService;
  engine::Ref<SdkLinkRow> m_PrivacyPolicy;
  engine::Ref<engine::UiButton> m_BtnClose;

  // One action for every open terms dialog: a second Show replaces the first's.
  static Action m_CloseAction;
  // No close action; the install and every test reset call it.
  static void resetStatics();

private:
  bool m_Closed = false;
};
