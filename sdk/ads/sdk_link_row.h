#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiText;
}

// One row of a kit dialog that shows a text and opens its link in the browser when tapped. The
// row's object carries a button; its text widget is set in the template. Main thread only.
class SdkLinkRow : public engine::Component {
public:
  void Set(const std::string& text, const std::string& url);
  const std::string& Url() const { return m_Url; }
  std::string Text() const;
  // Opens the link, as a tap does.
  void Open();

  void awake() override;
  static void describe(engine::ClassBuilder<SdkLinkRow>& c);

  engine::Ref<engine::UiText> m_Text;

private:
  std::string m_Url;
};
