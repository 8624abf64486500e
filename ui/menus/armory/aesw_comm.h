#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The armory frame: four tabs (weapons, equipment, packs, attributes) under a tab strip, and
// its side buttons. It opens itself on the weapon tab when created, unless the mode screen is
// up. Its handler is bound to the frame's buttons and reads BtnClick::btnname. Reached through
// its static.
class AESWComm : public engine::Component {
public:
  static engine::Ref<AESWComm> aeswComm;

  engine::Ref<engine::GameObject> aeswObj;
  std::vector<engine::Ref<engine::GameObject>> pitchSprites;
  std::vector<engine::Ref<engine::GameObject>> tabs;
  engine::Ref<engine::GameObject> tabEf;
  // The open tab, 0 to 3.
  int i = 0;

  void ShowAESWComm(bool bShow);
  void ShowCommBtn(const std::string& name);
  void ShowTab(int index);
  void ShowWeapon(int qType);
  void ShowEquip(int pc);
  void AESWCommBtnResponse();
  // The four tabs' panels hidden, the frame left as it is.
  void hideSubPanels();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<AESWComm>& c);
};
