#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/selfads/self_ad.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
} // namespace engine

// What the self-promotion panels share: children found by path, buttons wired by object name and
// store pages opened for the game a card shows. Main thread only.
namespace ZnSDK::SelfAds::PanelParts {

// The buttons under `panel` that are active when counted from the panel down (the panel itself
// may be coming to life, so the hierarchy is not marked active yet). Each gets a listener that
// calls `click` with its object's name.
void wireButtons(engine::GameObject& panel, const std::function<void(const std::string&)>& click);
engine::UiImage* imageAt(engine::GameObject* root, const std::string& path);
engine::UiText* textAt(engine::GameObject* root, const std::string& path);
// The store page of the game shown, or of no package when none is shown.
void openStore(const SelfAdRef& ad);

} // namespace ZnSDK::SelfAds::PanelParts
