#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The store screen of the menu scene, reached through its static.
// TODO: the tabs and their handlers; until then the store keeps its two label texts.
class Store : public engine::Component {
public:
  // The store of the loaded menu scene; empty while none exists.
  static engine::Ref<Store> storeScript;

  // Texts of the medical-pack and coin labels.
  std::string medicalLabel;
  std::string coinsLabel;

  // Rewrites the medical-pack and coin labels from the records.
  void UpdateStore();

  void awake() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<Store>& c);
};
