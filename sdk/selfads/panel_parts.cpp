/*
 * Looks up widgets by child path, hooks button clicks to one handler and opens store pages for the
 * promotion panels, holding no state of its own.
 */
#include "sdk/selfads/panel_parts.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/core/sdk_tools.h"

namespace ZnSDK::SelfAds::PanelParts {

namespace {

// Climbs from the object to the panel and fails at the first inactive step; the panel's own flag
// is not tested. An object outside the panel runs out of parents, ends at null and gives false.
bool activeFrom(const engine::GameObject& panel, const engine::GameObject* object) {
  for (; object && object != &panel; object = object->parent())
    if (!object->activeSelf()) return false;
  return object == &panel;
}

} // namespace

void wireButtons(engine::GameObject& panel, const std::function<void(const std::string&)>& click) {
  for (engine::GameObject* object : panel.descendants(true, true)) {
    if (!activeFrom(panel, object)) continue;
    for (engine::UiButton* button : object->getAll<engine::UiButton>()) {
      if (!button->enabled()) continue;
      // Copied into the listener, so a later rename of the object does not change the name
      // reported.
      std::string name = object->name();
      button->onClick.addListener([click, name] { click(name); });
    }
  }
}

engine::UiImage* imageAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* found = root ? root->findChild(path) : nullptr;
  return found ? found->get<engine::UiImage>() : nullptr;
}

engine::UiText* textAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* found = root ? root->findChild(path) : nullptr;
  return found ? found->get<engine::UiText>() : nullptr;
}

void openStore(const SelfAdRef& ad) {
  Tools::SdkTools::Download(ad ? ad->Pacakge : std::string());
}

} // namespace ZnSDK::SelfAds::PanelParts
