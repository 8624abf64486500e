/*
 * Checks how a prop table is read from XML, split by kind and combined with the stored counts,
 * wear and selection. The tests pass small XML texts to a PropManagerR of their own, except the
 * start-up test, which takes the manager that GameR creates. Stored values pass from one manager
 * to the next through the preference store, so several tests call kill() or build a second manager
 * to tell what was saved from what lived in memory only.
 */
#include "game/state/prop_manager_r.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/weapon_manager_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

// The sprite name ends the preference keys, so sprite "n" is counted under "P.countn". Items that
// must not share stored values need different sprites. Further elements such as a count go in
// `extra`.
std::string item(const std::string& pc, const std::string& sprite, const std::string& extra = "") {
  return "<prop><name>" + sprite + "</name><pc>" + pc + "</pc><spriteName>" + sprite +
         "</spriteName>" + extra + "</prop>";
}

std::string table(const std::vector<std::string>& items) {
  std::string out = "<props>";
  for (auto& i : items) out += i;
  return out + "</props>";
}

class PropManagerRTest : public StateTest {};

TEST_F(PropManagerRTest, ItemsAreSortedIntoTheirKinds) {
  PropManagerR t(table({item("Gloves", "g0"), item("Armor", "a0"), item("Gloves", "g1"),
                        item("Medical", "m0"), item("Shield", "s0"), item("Medical", "m1"),
                        item("Grenade", "n0"), item("Decoy", "d0")}));
  ASSERT_EQ(t.allProps.size(), 8u);
  ASSERT_EQ(t.gloves.size(), 2u);
  EXPECT_EQ(t.gloves[1]->spriteName, "g1");
  // The index counts within the kind: g1 is third in the table but second among the gloves, so it
  // gets 1.
  EXPECT_EQ(t.gloves[1]->index, 1);
  EXPECT_EQ(t.armors.size(), 1u);
  EXPECT_EQ(t.grenades.size(), 1u);
  EXPECT_EQ(t.medical->spriteName, "m1") << "a later item of the kind replaces an earlier one";
  EXPECT_EQ(t.decoy->spriteName, "d0");
  EXPECT_EQ(t.radar->spriteName, "") << "an empty record when the table has no radar";
  // Position 4 in allProps follows the table order. A kind name that is not recognised reads as
  // ALL and gets no equip button.
  const PropR& shield = *t.allProps[4];
  EXPECT_EQ(shield.pc, PropsClassify::ALL);
  EXPECT_EQ(shield.index, 0);
  EXPECT_FALSE(t.ifNeedEquipBtn(shield));
  EXPECT_TRUE(t.ifNeedEquipBtn(*t.gloves[0]));
}

TEST_F(PropManagerRTest, FirstRunCountsComeFromTheTableOnlyOnce) {
  std::string text = table({item("Grenade", "n", "<count>2</count><price>30</price>")});
  {
    PropManagerR t(text);
    EXPECT_EQ(t.grenades[0]->count, 2);
    EXPECT_EQ(t.grenades[0]->price, 30);
    EXPECT_EQ(store().getInt("P.countn", -1), 2);
  }
  // The stored 9 must win over the table's 2, because the first manager has already put the key in
  // the store.
  store().setInt("P.countn", 9);
  PropManagerR later(text);
  EXPECT_EQ(later.grenades[0]->count, 9);
}

TEST_F(PropManagerRTest, CountsAndWear) {
  PropManagerR t(table({item("Armor", "a")}));
  PropR& armor = *t.armors[0];
  armor.setCount(-3, false);
  EXPECT_EQ(armor.count, 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt("P.counta", -1), 0);
  armor.add(-2);
  EXPECT_EQ(armor.count, -2) << "add has no lower bound";
  armor.setDamage(5, false);
  armor.setDamage(8, true); // present: ignored
  store().kill();
  EXPECT_EQ(store().getInt("P.counta", 99), -2);
  EXPECT_EQ(store().getInt("P.damagea", 0), 5);
  PropManagerR again(table({item("Armor", "a")}));
  EXPECT_EQ(again.armors[0]->damage, 5);
}

TEST_F(PropManagerRTest, SelectionAndEquippedState) {
  PropManagerR t(table({item("Armor", "a0"), item("Armor", "a1", "<count>1</count>"),
                        item("Medical", "m", "<count>3</count>"), item("Gloves", "g")}));
  // Nothing was stored, so the selection starts at position 0 even though a0 has a count of 0.
  // Being equipped takes both the selection and a count above 0, while the medical item needs only
  // its count.
  EXPECT_EQ(t.curSelectedArmor, 0);
  EXPECT_EQ(t.getCurSelectedArmor(), t.armors[0]);
  EXPECT_EQ(t.getCurSelectedGrenades(), nullptr) << "no grenade in this table";
  EXPECT_EQ(t.getCurSelectedGrenadesCount(), 0);
  EXPECT_FALSE(t.IfEquipThisProp(*t.armors[0])) << "selected but none left";
  EXPECT_FALSE(t.IfEquipThisProp(*t.armors[1])) << "owned but not selected";
  EXPECT_TRUE(t.IfEquipThisProp(*t.medical));
  t.EquipProp(*t.armors[1]);
  EXPECT_TRUE(t.IfEquipThisProp(*t.armors[1]));
  EXPECT_EQ(t.getCurSelectedArmorCount(), 1);
  t.EquipProp(*t.medical); // not selectable: nothing
  store().kill();
  EXPECT_EQ(store().getInt("P.curSelectedArmor", -1), 1);
  // Neither the starting selection of 0 nor the call with the medical item may write a key for the
  // gloves.
  EXPECT_FALSE(store().hasKey("P.curSelectedGlove"));
}

TEST_F(PropManagerRTest, ShippedTableOnAnEmptyStore) {
  startUp();
  PropManagerR& t = *GameR::propManager;
  EXPECT_EQ(t.curSelectedGlove, 0);
  EXPECT_EQ(t.curSelectedArmor, 0);
  EXPECT_EQ(t.curSelectedGrenade, 0);
  ASSERT_NE(t.getCurSelectedGloves(), nullptr);
  ASSERT_NE(t.getCurSelectedArmor(), nullptr);
  ASSERT_NE(t.getCurSelectedGrenades(), nullptr);
  EXPECT_EQ(t.getCurSelectedGrenadesCount(), GameR::weaponManager->GetWeapon(23)->clips)
      << "the grenades of the table and of the grenade in hand start alike";
}

TEST_F(PropManagerRTest, ADamagedTableIsLoggedAndLeavesTheTableEmpty) {
  const std::string cases[] = {
      "<props><prop>",
      "<items>" + item("Armor", "a") + "</items>",
      table({item("Armor", "a", "<price>ten</price>")}),
      table({item("Armor", "a", "<count>1.5</count>")}),
  };
  for (const std::string& text : cases) {
    // The capture has to exist before the manager, since the error is logged during construction.
    engine::testing::LogCapture log;
    PropManagerR t(text);
    EXPECT_TRUE(t.allProps.empty()) << text;
    EXPECT_TRUE(t.armors.empty()) << text;
    ASSERT_NE(t.medical, nullptr);
    EXPECT_EQ(t.medical->count, 0);
    ASSERT_FALSE(log.errors().empty()) << text;
    EXPECT_NE(log.errors().back().find("PropManagerR: the \"props\" table"), std::string::npos);
  }
}

TEST_F(PropManagerRTest, DecoyTemplateIsHandedOver) {
  PropManagerR t(table({item("Decoy", "d")}));
  auto* tpl = engine::World::get().createObject("decoy");
  t.SetDecoyPref(tpl);
  EXPECT_EQ(t.getDecoy()->getPref(), tpl);
}

} // namespace
