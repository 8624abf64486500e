/*
 * Opens the consent dialog and then the terms dialog at start, without waiting for the first to be
 * answered.
 */
#include "sdk/ads/test.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "sdk/ads/terms_of_service_dialog.h"

void Test::describe(engine::ClassBuilder<Test>&) {}

void Test::start() {
  SdkGDPRConsentDialog::Show({SdkGDPRConsentDialog::kAdNetworkPrivacyUrl,
                              SdkGDPRConsentDialog::kEnginePrivacyUrl, kStudioUrl},
                             [](bool accepted) { engine::log::error(ZnSDK::BoolText(accepted)); });
  // No close action is needed, as Close tests it before calling.
  TermsOfServiceDialog::Show(SdkGDPRConsentDialog::kAdNetworkPrivacyUrl,
                             SdkGDPRConsentDialog::kEnginePrivacyUrl, nullptr);
}
