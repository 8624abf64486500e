#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Grid;
class Label;
class ProgressBar;
class ScrollView;
class Sprite;
} // namespace engine

// The weapon filter of the armory's weapon tab.
enum class QWPType : int {
  ALLWP = 0,
  HeavyMachineGun = 1,
  RIFLEWP = 2,
  SHOTGUN = 3,
  SNIPERWP = 4,
  HANDGUN = 5,
  MAINGUN = 6,
  SUBGUN = 7,
};

// The armory's weapon tab: a list of the guns of one filter, made from a row template, and the
// detail panel of the selected gun with its upgrade, magazines and equip button. Its handler is
// bound to the tab's buttons and reads BtnClick::btnname. Reached through its static.
class WeaponUI : public engine::Component {
public:
  static engine::Ref<WeaponUI> weaponUIScript;
  // Rows stand this far apart, in the filter's order.
  static constexpr float kRowStep = 76;

  engine::Ref<engine::GameObject> weaponObj, wpParent, weapon;
  std::vector<engine::Ref<engine::GameObject>> wpInsArray;
  engine::Ref<engine::Grid> uiGrid;
  engine::Ref<engine::ScrollView> uiScrollView;
  // The selected row: a position in wpArray.
  int curSelectedGun = 0;
  QWPType qwpType = QWPType::ALLWP;
  std::vector<int> wpArray;
  engine::Ref<engine::Label> damage, wpName, fRate, reload, clipCapacity, clipSize, unlockPrice;
  engine::Ref<engine::GameObject> equipBtn, equip;
  std::vector<engine::Ref<engine::GameObject>> lvs;
  engine::Ref<engine::Label> upgradeTo, upgradePrice, maxedLv;
  engine::Ref<engine::Sprite> selectedWp;
  std::vector<engine::Ref<engine::Sprite>> wpTypeSprites;
  float wpScaleX = 1, wpScaleY = 1;
  engine::Ref<engine::GameObject> upgradeEf;
  engine::Ref<engine::ProgressBar> attackSlider;

  void ShowWeapon(bool bShow);
  // The entry with a filter: the first gun of its list selected.
  void ShowWeapon(int qType);
  void SwitchWpArray();
  void ShowWeaponList();
  void SelectTypeBtn(int typeIndex);
  void ShowWpProperties();
  void WeaponBtnResponse();

  // The GUNS value of the selected row; -1 when the list is empty.
  int selectedGun() const;

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<WeaponUI>& c);

private:
  void buyUpgrade();
  void buyClips();
};

// The reference scale of gun pictures, from the widget's authored size over the atlas size of
// `referenceSprite`; and a picture sized by it. Shared by the armory's screens.
namespace gunPicture {
void referenceScale(engine::Sprite* picture, const char* referenceSprite, float& scaleX,
                    float& scaleY);
void show(engine::Sprite* picture, const std::string& spriteName, float scaleX, float scaleY);
} // namespace gunPicture
