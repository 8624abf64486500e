/*
 * Shows the two legal links and records acceptance when the dialog is closed. Show stores the
 * close action in a static, opens the dialog and fills its rows; Close writes the preference, runs
 * the action and destroys the object. The stored flag outlasts the dialog, and
 * IsTermsOfServiceAccepted reads it back.
 */
#include "sdk/ads/terms_of_service_dialog.h"

#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "sdk/ads/sdk_dialog_frame.h"
#include "sdk/ads/sdk_link_row.h"

TermsOfServiceDialog::Action TermsOfServiceDialog::m_CloseAction;

void TermsOfServiceDialog::resetStatics() {
  m_CloseAction = nullptr;
}

void TermsOfServiceDialog::describe(engine::ClassBuilder<TermsOfServiceDialog>& c) {
  c.field("m_TermsOfService", &TermsOfServiceDialog::m_TermsOfService)
      .field("m_PrivacyPolicy", &TermsOfServiceDialog::m_PrivacyPolicy)
      .field("m_BtnClose", &TermsOfServiceDialog::m_BtnClose)
      .method("Close", &TermsOfServiceDialog::Close);
}

bool TermsOfServiceDialog::IsTermsOfServiceAccepted() {
  // A missing key reads as 0, so the terms count as not accepted until a dialog has been closed.
  return engine::preferences().getInt(IsTermsOfServiceAcceptedStr, 0) == 1;
}

void TermsOfServiceDialog::set_IsTermsOfServiceAccepted(bool value) {
  engine::preferences().setInt(IsTermsOfServiceAcceptedStr, value ? 1 : 0);
  // A store without a folder (a headless run) keeps the value in memory.
  if (!engine::preferences().path().empty()) engine::preferences().save();
}

void TermsOfServiceDialog::awake() {
  engine::Ref<TermsOfServiceDialog> self(this);
  if (auto* b = m_BtnClose.get())
    b->onClick.addListener([self] {
      if (auto* dialog = self.get()) dialog->Close();
    });
}

TermsOfServiceDialog* TermsOfServiceDialog::Show(const std::string& url1, const std::string& url2,
                                                 Action closeAction) {
  // Stored before the dialog is made, so it replaces the earlier action even when the template is
  // missing and null is returned.
  m_CloseAction = std::move(closeAction);
  TermsOfServiceDialog* dialog =
      SdkDialogFrame::open<TermsOfServiceDialog>(kTemplateHight, kTemplateWidth, "terms dialog");
  if (!dialog) return nullptr;
  if (auto* row = dialog->m_TermsOfService.get()) row->Set(m_UrlTermsOfServiceName, url1);
  if (auto* row = dialog->m_PrivacyPolicy.get()) row->Set(m_UrlPrivacyPolicyName, url2);
  return dialog;
}

void TermsOfServiceDialog::Close() {
  if (m_Closed) return;
  // Guards against a second press, which would run the action again.
  m_Closed = true;
  set_IsTermsOfServiceAccepted(true);
  // Copied, not moved: the shared action stays for another open dialog, and the copy survives if
  // the action calls Show and replaces the static.
  Action action = m_CloseAction;
  if (action) action();
  engine::World::get().destroy(gameObject());
}
