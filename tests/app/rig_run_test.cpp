#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/run_vantorel.h"

namespace {

std::string tempDir() {
  std::string tpl = (std::filesystem::temp_directory_path() / "vantorel-rig-XXXXXX").string();
  return mkdtemp(tpl.data());
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string script(const char* name) {
  const char* content = std::getenv("VANTOREL_CONTENT");
  return content
             ? (std::filesystem::path(content).parent_path() / "tests/app/scripts" / name).string()
             : std::string();
}

std::string tail(const std::string& text) {
  return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

// The character-controller rig's own scene by its buttons: a walk, a crouch, a jump, the scope,
// shots to a reload, a grenade taken by the HUD and thrown, and a stab.
TEST(RigRun, TheRigScriptWalksShootsReloadsThrowsAndStabs) {
  ASSERT_FALSE(script("rig_test.txt").empty());
  std::string data = tempDir();
  auto r = vantorel_test::runVantorel("--data " + data + " --scene rig_test --trace --script " +
                                      script("rig_test.txt"));
  EXPECT_EQ(r.status, 0) << tail(r.out);
  const std::string rig = "PlayerObj/Body/MainCamera";
  // Eleven hits: ten shots and the stab, every one upwards to the target's root.
  EXPECT_EQ(count(r.out, "message ApplyDamage(true) -> Target:RigTestTarget"), 11u);
  // Two reloads: the empty magazine at the first shot and after ten shots.
  EXPECT_EQ(count(r.out, "message ClipSound() -> " + rig + ":Spas12ex2SoundController"), 2u);
  EXPECT_EQ(count(r.out, "message InsertshellSound() -> " + rig + ":Spas12ex2SoundController"), 4u);
  // The bolt rifle's reload chain ran to its end both times.
  EXPECT_EQ(count(r.out, "sound play \"awp_clipin\""), 2u);
  EXPECT_GE(count(r.out, "sound play \"awp_boltforward\""), 2u);
  EXPECT_GE(count(r.out, "message setShoot(true) -> " + rig + ":PlayerRManager"), 12u);
  EXPECT_EQ(count(r.out, "OnClick() -> Screens/Hud/UI Root/PlayPanel/leftbottom/GenageBtn"), 1u);
  EXPECT_EQ(count(r.out, "PlayerRManager: grenade thrown"), 1u);
  std::filesystem::remove_all(data);
}

// Map 1's elevator by the stick: on, up and down, off, then under it; the crush ends the
// mission once, through the revive offer to the result.
TEST(RigRun, TheElevatorOfMapOneCarriesThePlayerAndItsCrushEndsTheMissionOnce) {
  ASSERT_FALSE(script("elevator.txt").empty());
  std::string data = tempDir();
  auto r = vantorel_test::runVantorel(
      "--data " + data + " --mode SniperMode --map 1 --trace --script " + script("elevator.txt"));
  EXPECT_EQ(r.status, 0) << tail(r.out);
  EXPECT_EQ(count(r.out, "sound at-point \"squish\""), 1u);
  std::filesystem::remove_all(data);
}

} // namespace
