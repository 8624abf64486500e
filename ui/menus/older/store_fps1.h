#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class Slider;
class ProgressBar;
class Sprite;
} // namespace engine

// The older set's store: one frame with five tabs (levels, weapons, shop, rank, settings). The
// level tab chooses the game mode and the map, a level for the bomb and hostage modes or the
// enemy count and AI for the competitive mode, and loads the mission behind its progress bar.
// Its handler is bound to the tabs' buttons. Reached through its static.
class StoreFps1 : public engine::Component {
public:
  // Highlight indexes of the tab strip.
  enum class Tab : int { Level = 0, Weapon = 1, Shop = 2, Rank = 3, Setting = 4 };

  static engine::Ref<StoreFps1> storeScript;
  // The mission scene the level tab loads last.
  static std::string LScene;

  engine::Ref<engine::GameObject> storeFps1, wpFps1, shopFps1, setFps1, mapFps1, rankFps1;
  engine::Ref<engine::GameObject> wpBtn, shopBtn, setBtn, mapBtn, rankBtn;
  std::vector<engine::Ref<engine::GameObject>> selectedTab;
  engine::Ref<engine::Label> coins;
  // One entry per map, in map order: the selection mark under the map's button.
  std::vector<engine::Ref<engine::GameObject>> maps;
  std::vector<engine::Ref<engine::GameObject>> selectModes;
  // Weapon tab.
  engine::Ref<engine::Label> wpName;
  engine::Ref<engine::Sprite> weapon;
  engine::Ref<engine::Label> power, frate, price;
  engine::Ref<engine::GameObject> buyBtn, buyClipBtn;
  engine::Ref<engine::Label> clipPrice;
  engine::Ref<engine::GameObject> equipBtn, equip;
  engine::Ref<engine::Label> clips;
  std::vector<engine::Ref<engine::GameObject>> wpList;
  float wpScaleX = 1, wpScaleY = 1;
  // Settings tab.
  engine::Ref<engine::Slider> smoothSpeedSlider;
  engine::Ref<engine::Label> smoothSpeedLabel;
  engine::Ref<engine::Slider> sensitivity;
  engine::Ref<engine::Label> sensitivityValue, defense, input;
  // Rank tab.
  std::vector<engine::Ref<engine::Label>> levelModes, customModes, hostageModes;
  engine::Ref<engine::GameObject> wVFreeCoinsBtn;
  int curWp = 0;
  // Level tab.
  engine::Ref<engine::GameObject> level, lr, gangsterAndAiSet;
  engine::Ref<engine::Label> modeDesc;
  int levelCount = 9;
  int curPage = 0;
  int curSelectLevel = 1;
  engine::Ref<engine::Label> eCount;
  engine::Ref<engine::Slider> eAiSlider;
  engine::Ref<engine::ProgressBar> slider;

  void HideAll();
  void ShowSelectedTab(int tabIndex);
  void ShowShop();
  void ShowWp();
  void ShowRank();
  void ShowSetting();
  void SensitivityChange();
  void SmoothSpeedChange();
  void updateStoreFps1();

  // The level tab.
  void ShowLevel(bool bSelectedLevel);
  void ShowMode();
  void ShowSelectedMode(int modeIndex);
  void ShowMapsInfo(bool bSelectedLevel);
  void ShowAiAndECount();
  void AiSliderChange();
  void ShowProgressUI();
  // Starts loading "map" + the current map with activation held; the bar lets it in.
  void loadScene();
  void CompleteSlider();

  // Bound to every button of the store's tabs.
  void OnClick();
  void onClickNamed(const std::string& name);

  void awake() override;
  void onDestroy() override;
  void onDrawPass() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<StoreFps1>& c);

private:
  void showTab(const engine::Ref<engine::GameObject>& tab);
  bool levelTabClick(const std::string& name);
  void chooseMap(int n);
  void buyGun();
  void buyClips();
  void buyDefense();
  // The level reached in the current mode on the current map.
  int reachedLevel() const;

  bool m_fillingSliders = false;
  bool m_completing = false;
};
