/*
 * Shows a text and opens the address stored beside it. The tap listener added in awake reads the
 * address only when tapped, so Set may be called later, and again.
 */
#include "sdk/ads/sdk_link_row.h"

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

void SdkLinkRow::describe(engine::ClassBuilder<SdkLinkRow>& c) {
  c.field("m_Text", &SdkLinkRow::m_Text).method("Open", &SdkLinkRow::Open);
}

void SdkLinkRow::awake() {
  engine::Ref<SdkLinkRow> self(this);
  if (auto* button = gameObject()->get<engine::UiButton>())
    button->onClick.addListener([self] {
      if (auto* row = self.get()) row->Open();
    });
}

void SdkLinkRow::Set(const std::string& text, const std::string& url) {
  m_Url = url;
  if (auto* t = m_Text.get()) t->setText(text);
}

std::string SdkLinkRow::Text() const {
  auto* t = m_Text.get();
  return t ? t->getText() : std::string();
}

void SdkLinkRow::Open() {
  // A row that was given no address ignores taps.
  if (!m_Url.empty()) engine::Application::openUrl(m_Url);
}
