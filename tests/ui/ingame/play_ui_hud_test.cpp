/*
 * Clicks the HUD's buttons by their scene paths and checks the labels, bars, flags and game
 * records that result. A test first writes the shared state (the records behind GameR and
 * PlayerRManager, the static counters of the mission managers), then calls updatePlayData or
 * ShowPlay or lets the world's time run, and reads the widgets back by path. That state is global,
 * so a test has to set what it depends on before it acts. The timed tests check shortly before and
 * after a deadline, so the sums of their advance calls matter.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween_kinds.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/egg.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_string_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/ui/ingame/hud_fixture.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/pause_ui.h"
#include "ui/ingame/show_message.h"

namespace {

using ingame_testing::HudTest;

// Ends with a slash because panel() appends the rest of the path to it as it is.
constexpr const char* kPanel = "UI Root/PlayPanel/";

std::string panel(const std::string& path) {
  return kPanel + path;
}

// Reads the global pointer anew on each call, so the player record must already exist when a test
// uses it.
PlayerR& record() {
  return *PlayerRManager::player;
}

// Returns the first weapon index whose sniper property matches, or -1 if there is none. The BOMB
// slot is skipped, because otherwise a search for a non-sniper gun could return the grenade, and
// the grenade button's test would start with its result already in place.
int gunWhere(bool sniper) {
  auto& weapons = GameR::weaponManager->weapons;
  for (size_t i = 0; i < weapons.size(); ++i)
    if (static_cast<int>(i) != static_cast<int>(GUNS::BOMB) &&
        GameR::weaponManager->isSniper(static_cast<int>(i)) == sniper)
      return static_cast<int>(i);
  return -1;
}

class PlayUIHudTest : public HudTest {
protected:
  // Calls the click handler directly, without a touch going through the input system. ASSERT_NE
  // leaves only this helper when the path finds nothing: the test is marked as failed, but its
  // body goes on after the call.
  void click(const std::string& path) {
    engine::GameObject* button = at(path);
    ASSERT_NE(button, nullptr);
    button->get<BtnClick>()->OnClick();
  }
  // Writes the selection straight into the player record, without a weapon switch, and then
  // refreshes the HUD so that it shows the new gun.
  void holdGun(int gun) {
    record().curSelectedGun = gun;
    hud_()->updatePlayData();
  }
  // A sniper mission of `limit` seconds starting now, with its timer running.
  void startTimedMission(float limit) {
    // The end flags, the limit and the start time are in place before StartShowTime, which fills
    // the label at once: with a limit of 10 it reads "10" before any time has passed. Game time is
    // used for the start, so the countdown is measured on the same clock that advance() moves.
    GameR::gameManager->bGameOver = false;
    GameR::gameManager->bWin = false;
    GangsterManagerS::timeLimit = limit;
    GangsterManagerS::playTime = engine::Time::time();
    hud_()->StartShowTime();
  }
  // Looks up the record of the gun selected now. A reference kept from before a change of gun
  // still means the earlier one.
  WeaponR& held() { return *GameR::weaponManager->GetCurSelectWeapon(); }
};

// The flags are given as pointers to members, so one loop can pair each button's object name with
// the field it has to set.
TEST_F(PlayUIHudTest, EveryFlagButtonOfTheHudSetsItsFlagThroughTheRouter) {
  struct Case {
    const char* button;
    bool PlayUI::*flag;
  };
  for (auto [button, flag] : {Case{"ReloadBtn", &PlayUI::bReload}, Case{"Jump", &PlayUI::bJump},
                              Case{"Crouch", &PlayUI::bCrouch}, Case{"Zoom", &PlayUI::bZoom}}) {
    // Cleared first, so that a true value afterwards can only come from this click.
    hud_()->*flag = false;
    click(panel("rightbottom/") + button);
    EXPECT_TRUE(hud_()->*flag) << button;
  }
  // Nothing in the play state clears them: that is the rig's step.
  advance(1);
  EXPECT_TRUE(hud_()->bJump);
}

TEST_F(PlayUIHudTest, CountersShowTheWeaponPropsCoinsAndHealth) {
  WeaponR& w = held();
  w.bullets = 17;
  w.clips = 4;
  GameR::propManager->medical->count = 2;
  GameR::propManager->decoy->count = 3;
  // The grenade is an ordinary entry of the weapon table at the index BOMB, with its stock split
  // into loose bullets and clips.
  WeaponR* grenade = GameR::weaponManager->GetWeapon(static_cast<int>(GUNS::BOMB));
  grenade->bullets = 1;
  grenade->clips = 2;
  record().coins = 1234;
  record().blood = 75.9f;
  hud_()->updatePlayData();

  EXPECT_EQ(text(panel("leftbottom/ClipCount/GunClip")), "17/4");
  EXPECT_EQ(text(panel("leftbottom/MedicalBtn/MedicalCount")), "X2");
  EXPECT_EQ(text(panel("leftbottom/Decoy/EggCount")), "X3");
  // The label gives one total for the grenades: the loose one plus two clips of bulletsPerClip
  // each.
  EXPECT_EQ(text(panel("leftbottom/GenageBtn/GCount")),
            "X" + std::to_string(1 + 2 * grenade->bulletsPerClip));
  EXPECT_EQ(text(panel("lefttop/CoinsCount")), "1234");
  // The health of 75.9 is cut down to 75 for the label, not rounded to 76, while the bar below
  // keeps the fraction and stands at 0.759.
  EXPECT_EQ(text(panel("lefttop/BloodLabel")), "75/100");
  EXPECT_NEAR(barValue(panel("lefttop/BloodSlider")), 0.759f, 1e-5f);
  EXPECT_EQ(shown(panel("SniperShot")), w.bSniper);
}

// Covers which of the three top panels a refresh shows, hides or leaves alone in each mode, and
// then what the counters read in the modes with a text of their own.
TEST_F(PlayUIHudTest, ModeCountersAndPanelsFollowTheMode) {
  GangsterManagerS::gCountKilled_DefaultMode = 3;
  GangsterManagerS::gCountOneLevel_DefaultMode = 7;
  GangsterManagerS::curSelectLevel = 5;
  const std::string level = panel("top/LevelPanel");
  const std::string caption = panel("top/TaskPanel");
  const std::string timer = panel("top/TimePanel");
  struct Case {
    GameMode mode;
    // -1: left as it was (here: hidden).
    int level, caption, timer;
  };
  // In the table 1 means the refresh must show the panel and 0 that it must hide it. MixedMode has
  // -1 three times, so there the refresh may touch none of them.
  for (auto c : {Case{GameMode::SniperMode, 1, -1, 1}, Case{GameMode::CompetitiveMode, 0, 0, 0},
                 Case{GameMode::KnifeMode, 0, 0, 0}, Case{GameMode::ZombieMode, 1, -1, -1},
                 Case{GameMode::EliteMode, 0, -1, -1}, Case{GameMode::HostageRescue, 1, 1, 1},
                 Case{GameMode::BreakBomb, 1, 0, 1}, Case{GameMode::MixedMode, -1, -1, -1}}) {
    for (const std::string& p : {level, caption, timer}) at(p)->setActive(false);
    // A panel that must end hidden starts shown, and one that must end shown starts hidden, so a
    // refresh that does nothing fails. CompetitiveMode, with 0, 0, 0, starts with all three
    // visible. A panel marked -1 starts hidden and has to stay so.
    at(level)->setActive(c.level == 0);
    at(caption)->setActive(c.caption == 0);
    at(timer)->setActive(c.timer == 0);
    GameR::modeManager->curMode = c.mode;
    hud_()->updatePlayData();
    int mode = static_cast<int>(c.mode);
    EXPECT_EQ(shown(level), c.level == 1) << "mode " << mode;
    EXPECT_EQ(shown(caption), c.caption == 1) << "mode " << mode;
    EXPECT_EQ(shown(timer), c.timer == 1) << "mode " << mode;
  }
  // The loop ended in MixedMode, so the mode is set again before the texts are read. Sniper
  // missions write the level with an L in front; the zombie mode below writes the number alone.
  GameR::modeManager->curMode = GameMode::SniperMode;
  hud_()->updatePlayData();
  EXPECT_EQ(text(panel("lefttop/KillCount")), "3/7");
  EXPECT_EQ(text(panel("top/LevelPanel/CurLevel")), "L5");
  GameR::modeManager->curMode = GameMode::HostageRescue;
  hud_()->updatePlayData();
  EXPECT_EQ(text(panel("top/TaskPanel/TaskName")), "Hostages:");

  // The hordes: the zombie kills against the level's whole count and the bare level; the
  // elite kills alone.
  ZombieQModeManager::killedCount = 4;
  // The three counts add up to the level's whole number: 6 + 6 + 1 = 13, the second figure in
  // "4/13".
  ZombieQModeManager::zombiesCount = 6;
  ZombieQModeManager::mediumBossCount = 6;
  ZombieQModeManager::bossCount = 1;
  ZombieQModeManager::curSelectLevel = 7;
  EliteQModeManager::killedCount = 11;
  GameR::modeManager->curMode = GameMode::ZombieMode;
  hud_()->updatePlayData();
  EXPECT_EQ(text(panel("lefttop/KillCount")), "4/13");
  EXPECT_EQ(text(panel("top/LevelPanel/CurLevel")), "7");
  GameR::modeManager->curMode = GameMode::EliteMode;
  hud_()->updatePlayData();
  EXPECT_EQ(text(panel("lefttop/KillCount")), "11");
}

// The button's visibility is decided in ShowPlay, so the mode has to be set before that call.
TEST_F(PlayUIHudTest, TheDecoyButtonShowsOnlyInTheZombieMode) {
  for (auto [mode, visible] :
       {std::pair{GameMode::ZombieMode, true}, std::pair{GameMode::SniperMode, false},
        std::pair{GameMode::CompetitiveMode, false}}) {
    GameR::modeManager->curMode = mode;
    hud_()->ShowPlay(true);
    EXPECT_EQ(shown(panel("leftbottom/Decoy")), visible) << static_cast<int>(mode);
  }
}

// Follows the blink through its phases: red from the first frame and still red at 0.3 s, white at
// 0.6 s, red again at about 1.15 s.
TEST_F(PlayUIHudTest, AnEmptyCounterBlinksRedAndWhiteAndTurnsWhiteWhenRefilled) {
  auto* icon = at(panel("leftbottom/MedicalBtn/MedicalSS"))->get<engine::Sprite>();
  auto* clipIcon = at(panel("leftbottom/ClipCount/ClipSS"))->get<engine::Sprite>();
  const glm::vec4 red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
  // Blue is a colour the blinking never uses, so any write to the icon of the counter that is not
  // empty would show.
  clipIcon->setColor(blue);
  held().clips = 3;
  GameR::propManager->medical->count = 0;
  engine::World::get().stepFrames(1);
  EXPECT_EQ(icon->getColor(), red);
  advance(0.3);
  EXPECT_EQ(icon->getColor(), red);
  advance(0.3);
  EXPECT_EQ(icon->getColor(), white);
  advance(0.55);
  EXPECT_EQ(icon->getColor(), red);
  GameR::propManager->medical->count = 1;
  // One frame is enough for the refilled counter to turn white; the icon does not wait for the end
  // of its red phase.
  engine::World::get().stepFrames(1);
  EXPECT_EQ(icon->getColor(), white);
  // An icon whose count never ran out is left alone.
  EXPECT_EQ(clipIcon->getColor(), blue);
}

// A kit adds 40, capped at 100: 75 would become 115 and ends at 100, while 30 becomes 70. At full
// health the kit is kept, and without a kit the health stays as it is.
TEST_F(PlayUIHudTest, TheMedicalKitHealsFortyOnceBelowFullHealth) {
  struct Case {
    float blood;
    int kits;
    float bloodAfter;
    int kitsAfter;
  };
  for (auto c :
       {Case{75, 2, 100, 1}, Case{30, 1, 70, 0}, Case{100, 2, 100, 2}, Case{50, 0, 50, 0}}) {
    record().blood = c.blood;
    GameR::propManager->medical->count = c.kits;
    // The label may still be up from the case before, so it is hidden to make sure that only this
    // click can show it.
    at("UI Root/Messages/CoinsLabel")->setActive(false);
    clearSounds();
    click(panel("leftbottom/MedicalBtn"));
    bool used = c.kitsAfter < c.kits;
    EXPECT_FLOAT_EQ(record().blood, c.bloodAfter) << c.blood << " " << c.kits;
    EXPECT_EQ(GameR::propManager->medical->count, c.kitsAfter) << c.blood << " " << c.kits;
    EXPECT_EQ(shown("UI Root/Messages/CoinsLabel"), used);
    if (used) {
      EXPECT_EQ(text("UI Root/Messages/CoinsLabel"), "+HP");
      // The drinking sound stands in for the click.
      for (const std::string& clip : played()) EXPECT_NE(clip, "button");
    }
  }
}

// With a price of p, 2p + 1 coins buy two magazines and leave 1. With 9p the purchase stops at
// five and leaves 4p, and p - 1 buys nothing.
TEST_F(PlayUIHudTest, TheMagazineButtonBuysWhatTheCoinsPayForAndStoresIt) {
  WeaponR& w = held();
  // The cases are built from the price; at zero they would no longer tell an affordable purchase
  // from one that is not.
  ASSERT_GT(w.clipPrice, 0);
  struct Case {
    int coins;
    int bought;
  };
  for (auto [coins, bought] :
       {Case{w.clipPrice * 2 + 1, 2}, Case{w.clipPrice * 9, 5}, Case{w.clipPrice - 1, 0}}) {
    w.clips = 1;
    record().coins = coins;
    // The toast may not exist yet, hence the check. Emptying it keeps the message of an earlier
    // purchase from passing for this one.
    if (ShowMessage::msg) ShowMessage::msg->text.clear();
    click(panel("leftbottom/ClipCount"));
    EXPECT_EQ(w.clips, 1 + bought) << coins;
    EXPECT_EQ(record().coins, coins - bought * w.clipPrice) << coins;
    // Nothing bought: nothing changes, not even by a refresh.
    if (bought) {
      EXPECT_EQ(text(panel("leftbottom/ClipCount/GunClip")),
                std::to_string(w.bullets) + "/" + std::to_string(1 + bought));
      EXPECT_EQ(ShowMessage::msg->text,
                "Buy Success, Spend " + std::to_string(bought * w.clipPrice) + " Coins.");
    }
  }
}

// One decoy button goes through its whole cycle here: buying with no stock, throwing, a press
// during the cooldown, a press while the decoy is still out, and the next throw. Each stage relies
// on the time and stock left by the one before, so a changed advance shifts all the later checks.
TEST_F(PlayUIHudTest, DecoysAreBoughtWhenNoneAreLeftThenThrownAfterTheirCooldown) {
  PropR& decoy = *GameR::propManager->decoy;
  ASSERT_GT(decoy.price, 0);
  GameR::modeManager->curMode = GameMode::ZombieMode;
  hud_()->ShowPlay(true);
  auto& world = engine::World::get();
  // The throw takes its position and direction from this tagged object. The pitch of 20 is there
  // to be dropped; only the yaw of 90 may reach the decoy.
  engine::GameObject* player = world.createObject("Player");
  player->setTag("Player");
  player->transform().setPosition({1, 2, 3});
  player->transform().setRotation(engine::mathf::euler(20, 90, 0));
  // Stands in the world as the object to copy. It is switched off, and eggs() must not count it:
  // the list is still empty after the purchase.
  engine::GameObject* authored = world.instantiate(world.content()->loadTemplate("Props/Decoy"));
  ASSERT_NE(authored, nullptr);
  authored->setActive(false);
  decoy.pref = authored;
  // Searches the world anew on each call, so the result reflects the throws and removals up to
  // that moment.
  auto eggs = [&] {
    std::vector<engine::GameObject*> out;
    for (auto* o : world.objects())
      if (o->get<Egg>()) out.push_back(o);
    return out;
  };

  decoy.count = 0;
  // Five times the price buys exactly five and leaves no coins. The press that buys does not throw
  // as well.
  record().coins = decoy.price * 5;
  click(panel("leftbottom/Decoy"));
  EXPECT_EQ(decoy.count, 5);
  EXPECT_EQ(record().coins, 0);
  EXPECT_EQ(text(panel("leftbottom/Decoy/EggCount")), "X5");
  EXPECT_TRUE(eggs().empty());

  hud_()->eggCoolTime = 2;
  hud_()->eggCoolTime2 = 0.5f;
  // Set to a value far from the normal one, so that the 10 found after the throw proves that the
  // throw itself wrote it.
  Egg::liveTime = 99;
  click(panel("leftbottom/Decoy"));
  EXPECT_EQ(decoy.count, 4);
  ASSERT_EQ(eggs().size(), 1u);
  // Refers into the first decoy, which is gone by the end of the test, so it is used only for the
  // checks right below.
  engine::Transform& thrown = eggs().front()->transform();
  EXPECT_NEAR(glm::distance(thrown.position(), glm::vec3(1, 2, 3)), 0, 1e-4f);
  // Turned by the thrower's yaw alone.
  EXPECT_NEAR(thrown.eulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(thrown.eulerAngles().y, 90, 1e-3f);
  EXPECT_FLOAT_EQ(Egg::liveTime, 10);

  // Within the cooldown the toast tells it and nothing is thrown; the fill runs down meanwhile.
  advance(1);
  EXPECT_TRUE(shown(panel("leftbottom/Decoy/EggCool")));
  // One of the two cooldown seconds has passed, so half of the fill is left. The tolerance covers
  // the frames at either end.
  EXPECT_NEAR(at(panel("leftbottom/Decoy/EggCool"))->get<engine::Sprite>()->fillAmount(), 0.5f,
              0.05f);
  click(panel("leftbottom/Decoy"));
  EXPECT_EQ(ShowMessage::msg->text, GameStringR::eCooling);
  EXPECT_EQ(decoy.count, 4);
  // Brings the time since the throw to 2.2 s, just past the cooldown of 2 s but well before the
  // decoy is gone.
  advance(1.2);
  EXPECT_FALSE(shown(panel("leftbottom/Decoy/EggCool")));

  // After the cooldown, with the decoy still out, the cooldown starts again and nothing flies.
  ASSERT_TRUE(Egg::bHasEgg);
  click(panel("leftbottom/Decoy"));
  EXPECT_EQ(decoy.count, 4);
  EXPECT_EQ(eggs().size(), 1u);
  advance(0.5);
  EXPECT_TRUE(shown(panel("leftbottom/Decoy/EggCool")));

  // Once it is gone the next press after the cooldown throws again.
  advance(10);
  // By now 12.7 s have passed since the throw, more than the 10 written to liveTime.
  ASSERT_FALSE(Egg::bHasEgg);
  click(panel("leftbottom/Decoy"));
  EXPECT_EQ(decoy.count, 3);
  // Still one, but a new one: the first decoy has left the world and the second was just thrown.
  EXPECT_EQ(eggs().size(), 1u);
}

// PlayBloodFlash takes the angle of the flash in degrees and turns the object about z by it. The
// health label must follow in the same call, without a separate refresh.
TEST_F(PlayUIHudTest, TheHurtFlashTurnsAndReplaysFromTheStartAndRefreshesTheCounters) {
  engine::GameObject* flash = at("UI Root/BloodFlash");
  auto* tween = flash->get<engine::TweenAlpha>();
  ASSERT_FALSE(flash->activeSelf());
  record().blood = 64;
  hud_()->PlayBloodFlash(123);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_NEAR(flash->transform().localEulerAngles().z, 123, 1e-3f);
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_FLOAT_EQ(tween->factor(), 0);
  EXPECT_EQ(text(panel("lefttop/BloodLabel")), "64/100");
  // Lets the tween get past its start. Without that, a second flash that failed to rewind would
  // also be found at factor 0.
  advance(0.3);
  float halfway = tween->factor();
  EXPECT_GT(halfway, 0);
  hud_()->PlayBloodFlash(7);
  EXPECT_FLOAT_EQ(tween->factor(), 0);
  EXPECT_NEAR(flash->transform().localEulerAngles().z, 7, 1e-3f);
}

// The gun's FRATES is the time the scope stays down after a shot. Zoom has to be pressed first,
// since the scope can only come back if it was up when the shot was fired.
TEST_F(PlayUIHudTest, AScopedShotDropsTheScopeAndBringsItBackAfterTheFireInterval) {
  int sniper = gunWhere(true);
  ASSERT_GE(sniper, 0);
  holdGun(sniper);
  float interval = GameR::weaponManager->GetWeapon(sniper)->FRATES;
  // The checks below look 0.05 s after the shot, which must fall well inside the interval.
  ASSERT_GT(interval, 0.1f);
  click(panel("rightbottom/Zoom"));
  ASSERT_TRUE(hud_()->bSight);
  EXPECT_TRUE(shown("UI Root/Slight"));
  EXPECT_TRUE(shown(panel("CameraFovS")));

  hud_()->ShowWpFromSniper();
  advance(0.05);
  EXPECT_FALSE(hud_()->bSight);
  EXPECT_FALSE(shown("UI Root/Slight"));
  EXPECT_TRUE(hud_()->bShooting);
  click(panel("rightbottom/Zoom")); // only its sound meanwhile
  EXPECT_FALSE(hud_()->bSight);
  advance(interval);
  EXPECT_TRUE(hud_()->bSight);
  EXPECT_TRUE(shown("UI Root/Slight"));
  EXPECT_FALSE(hud_()->bShooting);

  // Leaving the scope (a reload) cancels a pending return.
  hud_()->ShowWpFromSniper();
  advance(0.05);
  hud_()->ShowWp();
  advance(interval + 0.5);
  EXPECT_FALSE(hud_()->bSight);
  EXPECT_FALSE(shown("UI Root/Slight"));
}

TEST_F(PlayUIHudTest, GrenadeButtonPutsTheGrenadeInHand) {
  int gun = gunWhere(false);
  holdGun(gun);
  click(panel("leftbottom/GenageBtn"));
  EXPECT_EQ(record().curSelectedGun, static_cast<int>(GUNS::BOMB));
}

// The end has to fall between 8.5 s and 10.1 s of a mission of 10 s, the sums of the advances
// around it. After 5.5 s the label may read 4 or 5, depending on where the last tick fell.
TEST_F(PlayUIHudTest, TheMissionTimerEndsTheMissionOnceWhenTimeIsUp) {
  startTimedMission(10);
  EXPECT_EQ(text(panel("top/TimePanel/LeftTime")), "10");
  advance(5.5);
  int left = std::stoi(text(panel("top/TimePanel/LeftTime")));
  EXPECT_GE(left, 4);
  EXPECT_LE(left, 5);
  advance(3);
  EXPECT_EQ(ends(), 0);
  // With less than a second left the label reads 0 and the time is up.
  advance(1.6);
  EXPECT_EQ(text(panel("top/TimePanel/LeftTime")), "0");
  EXPECT_EQ(ends(), 1);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_FALSE(GameR::gameManager->bWin);
  EXPECT_EQ(m_over->reason, 1);
  // Five more seconds with the time used up must not end the mission a second time.
  advance(5);
  EXPECT_EQ(ends(), 1);
}

// The order of these steps is the point: the timer starts with both end flags still true and they
// are cleared only afterwards. A timer that gave up on seeing them at its start would never end
// this mission.
TEST_F(PlayUIHudTest, TheTimerOfAMissionAfterAWonOneStillEndsItByTime) {
  // The mission manager starts the timer while the last mission's end is still set; the game
  // manager clears it in the same frame, a little later.
  GameR::gameManager->bGameOver = true;
  GameR::gameManager->bWin = true;
  GangsterManagerS::timeLimit = 3;
  GangsterManagerS::playTime = engine::Time::time();
  hud_()->StartShowTime();
  GameR::gameManager->bGameOver = false;
  GameR::gameManager->bWin = false;
  advance(4.5);
  EXPECT_EQ(ends(), 1);
  EXPECT_EQ(m_over->reason, 1);
}

// The win is set at 2.5 s of 3, before the time is up. The later ticks must then leave the result
// alone, and the reason stays at -1 because the end screen was not called.
TEST_F(PlayUIHudTest, AMissionAlreadyWonIsNotEndedAgainByTheTimer) {
  startTimedMission(3);
  advance(2.5);
  // The last kill lands in the frame of the timer's last tick.
  GameR::gameManager->bGameOver = true;
  GameR::gameManager->bWin = true;
  advance(2);
  EXPECT_EQ(ends(), 0);
  EXPECT_TRUE(GameR::gameManager->bWin);
  EXPECT_EQ(m_over->reason, -1);
}

TEST_F(PlayUIHudTest, DialogsAndThePauseFreezeTheCountdownUntilPlayResumes) {
  struct Case {
    GameState dialog;
    float timeScale;
  };
  // The pause stops the game clock, but the other two dialogs run at time scale 1. The countdown
  // therefore has to stop for the game state as well, not just along with the clock.
  for (auto c : {Case{GameState::PAUSE, 0}, Case{GameState::WPTJ, 1}, Case{GameState::SHOP, 1}}) {
    // Each round ends its mission, so the end screen is armed again and the play count taken anew;
    // otherwise the second round would start with an end already counted.
    OverUI::rearm();
    m_playsBefore = GameR::gameManager->PlayCount();
    hud_()->ShowPlay(true);
    startTimedMission(10);
    advance(4);
    std::string before = text(panel("top/TimePanel/LeftTime"));
    hud_()->ShowPlay(false);
    GameR::gameState = c.dialog;
    engine::Time::setTimeScale(c.timeScale);
    // Three times the mission's limit, so a countdown that ran on during the dialog would
    // certainly end it.
    advance(30);
    int dialog = static_cast<int>(c.dialog);
    EXPECT_EQ(ends(), 0) << dialog;
    EXPECT_EQ(text(panel("top/TimePanel/LeftTime")), before) << dialog;
    engine::Time::setTimeScale(1);
    hud_()->ShowPlay(true);
    // Only time in play counts: 4 + 1.5 = 5.5 s here leaves 4 or 5 on the label, 8 s does not yet
    // end the mission, and 10.2 s does.
    advance(1.5);
    int left = std::stoi(text(panel("top/TimePanel/LeftTime")));
    EXPECT_GE(left, 4) << dialog;
    EXPECT_LE(left, 5) << dialog;
    advance(2.5);
    EXPECT_EQ(ends(), 0) << dialog;
    advance(2.2);
    EXPECT_EQ(ends(), 1) << dialog;
  }
}

// Of 20 s, 5 were played and 12 went by in the offer. The label must continue near 15; counting
// the offer would leave about 3.
TEST_F(PlayUIHudTest, AReviveRestartsTheTimerWithTheTimeSpentInTheOfferLeftOut) {
  startTimedMission(20);
  advance(5);
  // The player dies: the mission ends and the revive offer stands open for a while.
  GameR::gameManager->bGameOver = true;
  m_over->ShowGameOver(0);
  advance(12);
  // The revive: the mission goes on where it stood.
  GameR::gameManager->bGameOver = false;
  OverUI::rearm();
  hud_()->ShowPlay(true);
  hud_()->StartShowTime();
  int left = std::stoi(text(panel("top/TimePanel/LeftTime")));
  EXPECT_GE(left, 14);
  EXPECT_LE(left, 15);
}

// Guards the scene data against the code: a renamed or missing object shows up here as an absent
// component or an empty reference.
TEST_F(PlayUIHudTest, EveryHudButtonIsATouchableButtonOfTheClickRouter) {
  for (const char* path :
       {"rightbottom/ReloadBtn", "rightbottom/Jump", "rightbottom/Crouch", "rightbottom/Zoom",
        "rightbottom/Sniper", "rightbottom/WpBtn", "rightbottom/SwitchBtn", "Pause", "TryWpBtn",
        "RecommandWP", "NewGift", "leftbottom/ClipCount", "leftbottom/MedicalBtn",
        "leftbottom/GenageBtn", "leftbottom/Decoy"}) {
    engine::GameObject* button = at(panel(path));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->get<engine::Button>(), nullptr) << path;
    EXPECT_NE(button->get<BtnClick>(), nullptr) << path;
  }
  // The fire button has a click class of its own, and the stick lies on a separate canvas, so
  // neither fits the loop above.
  EXPECT_NE(at(panel("rightbottom/FireBtn"))->get<FireBtnClick>(), nullptr);
  EXPECT_NE(at("StickCanvas/StickBg"), nullptr);
  // Every scene reference of the HUD and its messages was resolved.
  PlayUI& h = *hud_();
  for (bool resolved : {h.playUI.get() != nullptr,
                        h.sniperShot.get() != nullptr,
                        h.cameraFovS.get() != nullptr,
                        h.slight.get() != nullptr,
                        h.gunClip.get() != nullptr,
                        h.medicalCount.get() != nullptr,
                        h.coinsCount.get() != nullptr,
                        h.eggCount.get() != nullptr,
                        h.gCount.get() != nullptr,
                        h.killCount.get() != nullptr,
                        h.medicalSS.get() != nullptr,
                        h.clipSS.get() != nullptr,
                        h.gSS.get() != nullptr,
                        h.eggSS.get() != nullptr,
                        h.bloodSlider.get() != nullptr,
                        h.eggCool.get() != nullptr,
                        h.snperIcon.get() != nullptr,
                        h.curLevel.get() != nullptr,
                        h.ydPanel.get() != nullptr,
                        h.leftTime.get() != nullptr,
                        h.task.get() != nullptr,
                        h.taskname.get() != nullptr,
                        h.bloodTweenAlpha.get() != nullptr,
                        h.bloodLabel.get() != nullptr})
    EXPECT_TRUE(resolved);
  QDT& q = *messages();
  for (bool resolved :
       {q.enemyBlood.get() != nullptr, q.enemyBloodS.get() != nullptr, q.wave.get() != nullptr,
        q.headShot.get() != nullptr, q.rounds.get() != nullptr, q.roundCount.get() != nullptr,
        q.breakBombSlider.get() != nullptr, q.rescueHostageSlider.get() != nullptr,
        q.warning.get() != nullptr, q.coinsLabel.get() != nullptr, q.level.get() != nullptr,
        q.levelTween.get() != nullptr})
    EXPECT_TRUE(resolved);
}

TEST_F(PlayUIHudTest, PauseButtonHidesTheHudAndTheBackKeyPausesOnlyFromPlay) {
  // The pause dialog is not part of the HUD, so the test adds it. One frame lets it publish itself
  // in pauseUIScript.
  engine::World::get().createObject("PauseUI")->add<PauseUI>();
  engine::World::get().stepFrames(1);
  ASSERT_NE(PauseUI::pauseUIScript.get(), nullptr);

  click(panel("Pause"));
  EXPECT_EQ(GameR::gameState, GameState::PAUSE);
  EXPECT_FALSE(shown("UI Root/PlayPanel"));

  // The back key during a dialog does nothing here.
  hud_()->ShowPlay(true);
  // Set after ShowPlay(true), which puts the state back to play and would undo it.
  GameR::gameState = GameState::WPTJ;
  engine::Input::get().pressKey(engine::Key::Escape);
  engine::World::get().stepFrames(2);
  EXPECT_EQ(GameR::gameState, GameState::WPTJ);

  // From play it opens the pause dialog over the HUD.
  hud_()->ShowPlay(true);
  engine::Input::get().pressKey(engine::Key::Escape);
  engine::World::get().stepFrames(2);
  EXPECT_EQ(GameR::gameState, GameState::PAUSE);
  EXPECT_TRUE(shown("UI Root/PlayPanel"));
}

TEST_F(PlayUIHudTest, TheBackKeyBeforeTheRevealKeepsThePauseDialogAndResumeWorks) {
  auto& world = engine::World::get();
  world.createObject("PauseUI")->add<PauseUI>();
  auto* resume = world.createObject("Resume")->add<BtnClick>();
  // A new mission's HUD: hidden at its first update, revealed 0.5 s of real time later.
  PlayUI* before = hud_();
  // Handing the new instance to m_root makes hud_() and the path lookups use it; the check below
  // confirms that the HUD is no longer the earlier one.
  m_root = world.instantiate(world.content()->loadTemplate("UI/Hud"));
  world.stepFrames(1);
  ASSERT_NE(hud_(), before);
  EXPECT_FALSE(shown("UI Root/PlayPanel"));
  engine::Input::get().pressKey(engine::Key::Escape);
  world.stepFrames(2);
  ASSERT_EQ(GameR::gameState, GameState::PAUSE);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // One second covers the reveal at 0.5 s, which runs on real time and so comes even though the
  // game clock stands still.
  advance(1);
  EXPECT_EQ(GameR::gameState, GameState::PAUSE) << "the reveal leaves the dialog's state";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The router goes by the object's name, so an object called "Resume" is enough to act as the
  // dialog's button.
  resume->OnClick();
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(shown("UI Root/PlayPanel"));
}

// The flag is static and outlives a single HUD or button, so one frame outside play has to be
// enough to drop it.
TEST_F(PlayUIHudTest, OutsidePlayTheFireFlagIsClearedEveryFrame) {
  FireBtnClick::bPressedFireBtn = true;
  GameR::gameState = GameState::PAUSE;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
}

} // namespace
