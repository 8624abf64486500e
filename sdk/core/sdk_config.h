/*
 * Holds the kit's settings in one object and chooses between test and release ids. A value starts
 * as the field's initialiser, may be overwritten by the configuration file while the object is
 * constructed, and may change later through its setter; callers then read it through a getter or,
 * for paired ids, through a selector. The selectors store nothing: each call asks IsTest() and
 * then one of the two virtual getters, so a subclass changes their result by overriding those.
 * Values set on the object last until Reset() or resetStatics() drops it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/value.h"
#include "engine/platform/ad_types.h"
#include "engine/platform/screen.h"

namespace ZnSDK::Config {

// The ad client's banner size and position.
using AdSize = engine::AdSize;
using AdPosition = engine::AdPosition;

// Every setting of the kit a game may change. Each stored setting is a virtual getter/setter
// pair, so a game configures the kit by deriving and overriding what it needs (the game's
// subclass is created by Instance() through the factory the game registers). The selectors pick
// the test (t_) or release (r_) value by IsTest() on every call, always through the virtual
// getters.
//
// Keys, links and ad-unit ids are not built into the code: they are read at construction from
// the configuration file "SDKConfig" in the content's resources, section "SDKConfig" (a string
// property named there takes that value). Main thread only.
class SDKConfig {
public:
  using Factory = std::function<std::unique_ptr<SDKConfig>()>;

  // Runs before the members and constructor body of a derived class, so a setter called in the
  // derived constructor wins over the file's value. Each construction asks for the file and parses
  // it again; this class keeps no parsed copy between objects.
  SDKConfig();
  // Needed because the kept object is deleted through a unique_ptr to the base class while its
  // real type may be the game's subclass; without a virtual destructor that delete would be
  // undefined behaviour.
  virtual ~SDKConfig() = default;
  // A copy would slice off a subclass with its overrides and drift apart from the kept object.
  // Declaring the copy operations also means that no move operations are generated, so callers
  // work with the reference from Instance().
  SDKConfig(const SDKConfig&) = delete;
  SDKConfig& operator=(const SDKConfig&) = delete;

  // The single configuration object, made by the registered factory on first use (the base
  // class with its defaults when no game registered one).
  static SDKConfig& Instance();
  // Replaces the kept object by a fresh one, so every property returns to its default.
  static void Reset();
  // Drops the kept object, so the next Instance() makes it with the factory registered by then;
  // the install and every test reset call it.
  static void resetStatics();
  // The game's install list registers how its subclass is made.
  static bool SetFactory(Factory factory);

  // A section of the kit's configuration file; a null value (and a warning) when the file or
  // the section is missing or malformed.
  static engine::Value ConfigSection(const std::string& section);
  // The resource path of the configuration file.
  static constexpr const char* kConfigResource = "SDKConfig";

  // Switches every selector below at once. The file cannot set it, since only string properties
  // are read from there; a game overrides this getter or calls the setter.
  virtual bool IsTest() const { return m_IsTest; }
  // Takes effect at the next selector call, while an id fetched earlier is a separate string and
  // keeps the old mode's value. The setting belongs to this object: in the base class,
  // set_IsTest(true) followed by Reset() leaves IsTest() false again.
  virtual void set_IsTest(bool value) { m_IsTest = value; }
  // The string getters return by value, so a result stays valid after a later set, Reset() or
  // resetStatics(), and an override is free to build its answer on the spot. An override that
  // returns a constant hides both the file's value and anything given to the setter.
  virtual std::string Url_Privacy() const { return m_Url_Privacy; }
  // Taken by value and then moved: a temporary reaches the field without its text being copied,
  // and a caller who passes a named string keeps its own. The text is stored as given, with no
  // check of its form.
  virtual void set_Url_Privacy(std::string value) { m_Url_Privacy = std::move(value); }
  // One value serves both modes: there is no t_ and r_ pair and no selector, so IsTest() has no
  // influence on it.
  virtual std::string ServiceLink() const { return m_ServiceLink; }
  virtual void set_ServiceLink(std::string value) { m_ServiceLink = std::move(value); }
  // Independent of OpenAdScreenOrientation(), which has its own field; changing one leaves the
  // other as it was.
  virtual engine::Screen::Orientation AppOpenScreenOrientation() const {
    return m_AppOpenScreenOrientation;
  }
  virtual void set_AppOpenScreenOrientation(engine::Screen::Orientation value) {
    m_AppOpenScreenOrientation = value;
  }
  // Starts false, unlike the load flags further down. No method of this class reads it to make a
  // decision, so it acts only through the code that asks for it.
  virtual bool IsShowAppOpenAd() const { return m_IsShowAppOpenAd; }
  virtual void set_IsShowAppOpenAd(bool value) { m_IsShowAppOpenAd = value; }
  virtual std::string PublishName() const { return m_PublishName; }
  virtual void set_PublishName(std::string value) { m_PublishName = std::move(value); }
  // The file key is spelt exactly like this property, r_Appid, while the selector is AppID(). A
  // key written r_AppID would match no entry and be ignored with a warning.
  virtual std::string r_Appid() const { return m_r_Appid; }
  virtual void set_r_Appid(std::string value) { m_r_Appid = std::move(value); }
  // The number is part of the name, not an index: each id has its own field and its own virtual
  // pair. Another slot therefore means an r_ and a t_ property as well as a selector that joins
  // them.
  virtual std::string r_BannerID1() const { return m_r_BannerID1; }
  virtual void set_r_BannerID1(std::string value) { m_r_BannerID1 = std::move(value); }
  virtual std::string r_BannerID2() const { return m_r_BannerID2; }
  virtual void set_r_BannerID2(std::string value) { m_r_BannerID2 = std::move(value); }
  virtual std::string r_BannerID3() const { return m_r_BannerID3; }
  virtual void set_r_BannerID3(std::string value) { m_r_BannerID3 = std::move(value); }
  virtual std::string r_BannerID4() const { return m_r_BannerID4; }
  virtual void set_r_BannerID4(std::string value) { m_r_BannerID4 = std::move(value); }
  virtual std::string r_BannerID5() const { return m_r_BannerID5; }
  virtual void set_r_BannerID5(std::string value) { m_r_BannerID5 = std::move(value); }
  virtual std::string r_BannerID6() const { return m_r_BannerID6; }
  virtual void set_r_BannerID6(std::string value) { m_r_BannerID6 = std::move(value); }
  // Distinct from r_BannerID2 despite the shared start of the name. The file's key is compared as
  // a whole, so r_BannerID2_1 sets just this field and leaves r_BannerID2 alone.
  virtual std::string r_BannerID2_1() const { return m_r_BannerID2_1; }
  virtual void set_r_BannerID2_1(std::string value) { m_r_BannerID2_1 = std::move(value); }
  virtual std::string r_BannerID2_2() const { return m_r_BannerID2_2; }
  virtual void set_r_BannerID2_2(std::string value) { m_r_BannerID2_2 = std::move(value); }
  virtual std::string r_BannerID2_3() const { return m_r_BannerID2_3; }
  virtual void set_r_BannerID2_3(std::string value) { m_r_BannerID2_3 = std::move(value); }
  // Paired with t_OpenAdID1 and reached through OpenAdID1(); r_OpenAd0 further down is a separate
  // setting outside that pair.
  virtual std::string r_OpenAdID1() const { return m_r_OpenAdID1; }
  virtual void set_r_OpenAdID1(std::string value) { m_r_OpenAdID1 = std::move(value); }
  // Ten separate slots with no fallback between them: a slot is returned as stored, even if only a
  // lower or higher one was configured.
  virtual std::string r_InterstitialAdID1() const { return m_r_InterstitialAdID1; }
  virtual void set_r_InterstitialAdID1(std::string value) {
    m_r_InterstitialAdID1 = std::move(value);
  }
  virtual std::string r_InterstitialAdID2() const { return m_r_InterstitialAdID2; }
  virtual void set_r_InterstitialAdID2(std::string value) {
    m_r_InterstitialAdID2 = std::move(value);
  }
  virtual std::string r_InterstitialAdID3() const { return m_r_InterstitialAdID3; }
  virtual void set_r_InterstitialAdID3(std::string value) {
    m_r_InterstitialAdID3 = std::move(value);
  }
  virtual std::string r_InterstitialAdID4() const { return m_r_InterstitialAdID4; }
  virtual void set_r_InterstitialAdID4(std::string value) {
    m_r_InterstitialAdID4 = std::move(value);
  }
  virtual std::string r_InterstitialAdID5() const { return m_r_InterstitialAdID5; }
  virtual void set_r_InterstitialAdID5(std::string value) {
    m_r_InterstitialAdID5 = std::move(value);
  }
  virtual std::string r_InterstitialAdID6() const { return m_r_InterstitialAdID6; }
  virtual void set_r_InterstitialAdID6(std::string value) {
    m_r_InterstitialAdID6 = std::move(value);
  }
  virtual std::string r_InterstitialAdID7() const { return m_r_InterstitialAdID7; }
  virtual void set_r_InterstitialAdID7(std::string value) {
    m_r_InterstitialAdID7 = std::move(value);
  }
  virtual std::string r_InterstitialAdID8() const { return m_r_InterstitialAdID8; }
  virtual void set_r_InterstitialAdID8(std::string value) {
    m_r_InterstitialAdID8 = std::move(value);
  }
  virtual std::string r_InterstitialAdID9() const { return m_r_InterstitialAdID9; }
  virtual void set_r_InterstitialAdID9(std::string value) {
    m_r_InterstitialAdID9 = std::move(value);
  }
  virtual std::string r_InterstitialAdID10() const { return m_r_InterstitialAdID10; }
  virtual void set_r_InterstitialAdID10(std::string value) {
    m_r_InterstitialAdID10 = std::move(value);
  }
  // An override here reaches RewardedAdID1() too, but only while IsTest() is false; a game that
  // wants its own ids in both modes overrides t_RewardedAdID1() as well.
  virtual std::string r_RewardedAdID1() const { return m_r_RewardedAdID1; }
  virtual void set_r_RewardedAdID1(std::string value) { m_r_RewardedAdID1 = std::move(value); }
  virtual std::string r_RewardedAdID2() const { return m_r_RewardedAdID2; }
  virtual void set_r_RewardedAdID2(std::string value) { m_r_RewardedAdID2 = std::move(value); }
  virtual std::string r_RewardedAdID3() const { return m_r_RewardedAdID3; }
  virtual void set_r_RewardedAdID3(std::string value) { m_r_RewardedAdID3 = std::move(value); }
  virtual std::string r_RewardedAdID4() const { return m_r_RewardedAdID4; }
  virtual void set_r_RewardedAdID4(std::string value) { m_r_RewardedAdID4 = std::move(value); }
  virtual std::string r_RewardedAdID5() const { return m_r_RewardedAdID5; }
  virtual void set_r_RewardedAdID5(std::string value) { m_r_RewardedAdID5 = std::move(value); }
  virtual std::string r_RewardedAdID6() const { return m_r_RewardedAdID6; }
  virtual void set_r_RewardedAdID6(std::string value) { m_r_RewardedAdID6 = std::move(value); }
  virtual std::string r_RewardedAdID7() const { return m_r_RewardedAdID7; }
  virtual void set_r_RewardedAdID7(std::string value) { m_r_RewardedAdID7 = std::move(value); }
  virtual std::string r_RewardedAdID8() const { return m_r_RewardedAdID8; }
  virtual void set_r_RewardedAdID8(std::string value) { m_r_RewardedAdID8 = std::move(value); }
  virtual std::string r_RewardedAdID9() const { return m_r_RewardedAdID9; }
  virtual void set_r_RewardedAdID9(std::string value) { m_r_RewardedAdID9 = std::move(value); }
  virtual std::string r_RewardedAdID10() const { return m_r_RewardedAdID10; }
  virtual void set_r_RewardedAdID10(std::string value) { m_r_RewardedAdID10 = std::move(value); }
  // The one r_ property without a t_ partner or a selector. Callers read it directly and get the
  // same value in both modes, unless an override looks at IsTest() itself.
  virtual std::string r_OpenAd0() const { return m_r_OpenAd0; }
  virtual void set_r_OpenAd0(std::string value) { m_r_OpenAd0 = std::move(value); }
  // The file can supply this id but not the IsConfigOrvanAds() flag, which is a bool; a game that
  // puts the ids in the file still sets the flag in code.
  virtual std::string r_OrvanAds_GameId() const { return m_r_OrvanAds_GameId; }
  virtual void set_r_OrvanAds_GameId(std::string value) { m_r_OrvanAds_GameId = std::move(value); }
  virtual std::string r_OrvanAds_InterstitialAdID1() const {
    return m_r_OrvanAds_InterstitialAdID1;
  }
  virtual void set_r_OrvanAds_InterstitialAdID1(std::string value) {
    m_r_OrvanAds_InterstitialAdID1 = std::move(value);
  }
  virtual std::string r_OrvanAds_RewardedAdID1() const { return m_r_OrvanAds_RewardedAdID1; }
  virtual void set_r_OrvanAds_RewardedAdID1(std::string value) {
    m_r_OrvanAds_RewardedAdID1 = std::move(value);
  }
  virtual std::string r_SelfAds_BannerID() const { return m_r_SelfAds_BannerID; }
  virtual void set_r_SelfAds_BannerID(std::string value) {
    m_r_SelfAds_BannerID = std::move(value);
  }
  virtual std::string r_SelfAds_InterstitialAdID() const { return m_r_SelfAds_InterstitialAdID; }
  virtual void set_r_SelfAds_InterstitialAdID(std::string value) {
    m_r_SelfAds_InterstitialAdID = std::move(value);
  }
  // The property says RewardAdID while its selector says RewardedAdID. A subclass must use this
  // spelling; the override keyword makes the compiler catch the other one, which would otherwise
  // declare an unrelated method.
  virtual std::string r_SelfAds_RewardAdID() const { return m_r_SelfAds_RewardAdID; }
  virtual void set_r_SelfAds_RewardAdID(std::string value) {
    m_r_SelfAds_RewardAdID = std::move(value);
  }
  virtual std::string r_PackageName() const { return m_r_PackageName; }
  virtual void set_r_PackageName(std::string value) { m_r_PackageName = std::move(value); }
  // First of the test values. Each t_ property has an r_ partner with the same ending, and the
  // file may set both sides together, since loading does not look at IsTest(); the choice is made
  // only when a selector is called.
  virtual std::string t_Appid() const { return m_t_Appid; }
  virtual void set_t_Appid(std::string value) { m_t_Appid = std::move(value); }
  // A test id that was not configured does not make the selector turn to r_BannerID1(); in test
  // mode the result is whatever this getter returns.
  virtual std::string t_BannerID1() const { return m_t_BannerID1; }
  virtual void set_t_BannerID1(std::string value) { m_t_BannerID1 = std::move(value); }
  virtual std::string t_BannerID2() const { return m_t_BannerID2; }
  virtual void set_t_BannerID2(std::string value) { m_t_BannerID2 = std::move(value); }
  virtual std::string t_BannerID3() const { return m_t_BannerID3; }
  virtual void set_t_BannerID3(std::string value) { m_t_BannerID3 = std::move(value); }
  virtual std::string t_BannerID4() const { return m_t_BannerID4; }
  virtual void set_t_BannerID4(std::string value) { m_t_BannerID4 = std::move(value); }
  virtual std::string t_BannerID5() const { return m_t_BannerID5; }
  virtual void set_t_BannerID5(std::string value) { m_t_BannerID5 = std::move(value); }
  virtual std::string t_BannerID6() const { return m_t_BannerID6; }
  virtual void set_t_BannerID6(std::string value) { m_t_BannerID6 = std::move(value); }
  // An override must match the signature exactly, const included: a non-const t_BannerID2_1() in a
  // subclass would be a different method, and the selector would go on calling this one.
  virtual std::string t_BannerID2_1() const { return m_t_BannerID2_1; }
  virtual void set_t_BannerID2_1(std::string value) { m_t_BannerID2_1 = std::move(value); }
  virtual std::string t_BannerID2_2() const { return m_t_BannerID2_2; }
  virtual void set_t_BannerID2_2(std::string value) { m_t_BannerID2_2 = std::move(value); }
  virtual std::string t_BannerID2_3() const { return m_t_BannerID2_3; }
  virtual void set_t_BannerID2_3(std::string value) { m_t_BannerID2_3 = std::move(value); }
  virtual std::string t_OpenAdID1() const { return m_t_OpenAdID1; }
  virtual void set_t_OpenAdID1(std::string value) { m_t_OpenAdID1 = std::move(value); }
  // Example: with IsTest() true, this property set to "a" and r_InterstitialAdID1 set to "b",
  // InterstitialAdID1() returns "a"; after set_IsTest(false) the next call returns "b" with
  // nothing reloaded.
  virtual std::string t_InterstitialAdID1() const { return m_t_InterstitialAdID1; }
  virtual void set_t_InterstitialAdID1(std::string value) {
    m_t_InterstitialAdID1 = std::move(value);
  }
  virtual std::string t_InterstitialAdID2() const { return m_t_InterstitialAdID2; }
  virtual void set_t_InterstitialAdID2(std::string value) {
    m_t_InterstitialAdID2 = std::move(value);
  }
  virtual std::string t_InterstitialAdID3() const { return m_t_InterstitialAdID3; }
  virtual void set_t_InterstitialAdID3(std::string value) {
    m_t_InterstitialAdID3 = std::move(value);
  }
  virtual std::string t_InterstitialAdID4() const { return m_t_InterstitialAdID4; }
  virtual void set_t_InterstitialAdID4(std::string value) {
    m_t_InterstitialAdID4 = std::move(value);
  }
  virtual std::string t_InterstitialAdID5() const { return m_t_InterstitialAdID5; }
  virtual void set_t_InterstitialAdID5(std::string value) {
    m_t_InterstitialAdID5 = std::move(value);
  }
  virtual std::string t_InterstitialAdID6() const { return m_t_InterstitialAdID6; }
  virtual void set_t_InterstitialAdID6(std::string value) {
    m_t_InterstitialAdID6 = std::move(value);
  }
  virtual std::string t_InterstitialAdID7() const { return m_t_InterstitialAdID7; }
  virtual void set_t_InterstitialAdID7(std::string value) {
    m_t_InterstitialAdID7 = std::move(value);
  }
  virtual std::string t_InterstitialAdID8() const { return m_t_InterstitialAdID8; }
  virtual void set_t_InterstitialAdID8(std::string value) {
    m_t_InterstitialAdID8 = std::move(value);
  }
  virtual std::string t_InterstitialAdID9() const { return m_t_InterstitialAdID9; }
  virtual void set_t_InterstitialAdID9(std::string value) {
    m_t_InterstitialAdID9 = std::move(value);
  }
  virtual std::string t_InterstitialAdID10() const { return m_t_InterstitialAdID10; }
  virtual void set_t_InterstitialAdID10(std::string value) {
    m_t_InterstitialAdID10 = std::move(value);
  }
  // A setter changes this object only and writes nothing back to the configuration file, so an id
  // set at run time is gone after Reset() and the file's value is read again.
  virtual std::string t_RewardedAdID1() const { return m_t_RewardedAdID1; }
  virtual void set_t_RewardedAdID1(std::string value) { m_t_RewardedAdID1 = std::move(value); }
  virtual std::string t_RewardedAdID2() const { return m_t_RewardedAdID2; }
  virtual void set_t_RewardedAdID2(std::string value) { m_t_RewardedAdID2 = std::move(value); }
  virtual std::string t_RewardedAdID3() const { return m_t_RewardedAdID3; }
  virtual void set_t_RewardedAdID3(std::string value) { m_t_RewardedAdID3 = std::move(value); }
  virtual std::string t_RewardedAdID4() const { return m_t_RewardedAdID4; }
  virtual void set_t_RewardedAdID4(std::string value) { m_t_RewardedAdID4 = std::move(value); }
  virtual std::string t_RewardedAdID5() const { return m_t_RewardedAdID5; }
  virtual void set_t_RewardedAdID5(std::string value) { m_t_RewardedAdID5 = std::move(value); }
  virtual std::string t_RewardedAdID6() const { return m_t_RewardedAdID6; }
  virtual void set_t_RewardedAdID6(std::string value) { m_t_RewardedAdID6 = std::move(value); }
  virtual std::string t_RewardedAdID7() const { return m_t_RewardedAdID7; }
  virtual void set_t_RewardedAdID7(std::string value) { m_t_RewardedAdID7 = std::move(value); }
  virtual std::string t_RewardedAdID8() const { return m_t_RewardedAdID8; }
  virtual void set_t_RewardedAdID8(std::string value) { m_t_RewardedAdID8 = std::move(value); }
  virtual std::string t_RewardedAdID9() const { return m_t_RewardedAdID9; }
  virtual void set_t_RewardedAdID9(std::string value) { m_t_RewardedAdID9 = std::move(value); }
  virtual std::string t_RewardedAdID10() const { return m_t_RewardedAdID10; }
  virtual void set_t_RewardedAdID10(std::string value) { m_t_RewardedAdID10 = std::move(value); }
  virtual std::string t_OrvanAds_GameId() const { return m_t_OrvanAds_GameId; }
  virtual void set_t_OrvanAds_GameId(std::string value) { m_t_OrvanAds_GameId = std::move(value); }
  virtual std::string t_OrvanAds_InterstitialAdID1() const {
    return m_t_OrvanAds_InterstitialAdID1;
  }
  virtual void set_t_OrvanAds_InterstitialAdID1(std::string value) {
    m_t_OrvanAds_InterstitialAdID1 = std::move(value);
  }
  virtual std::string t_OrvanAds_RewardedAdID1() const { return m_t_OrvanAds_RewardedAdID1; }
  virtual void set_t_OrvanAds_RewardedAdID1(std::string value) {
    m_t_OrvanAds_RewardedAdID1 = std::move(value);
  }
  virtual std::string t_SelfAds_BannerID() const { return m_t_SelfAds_BannerID; }
  virtual void set_t_SelfAds_BannerID(std::string value) {
    m_t_SelfAds_BannerID = std::move(value);
  }
  virtual std::string t_SelfAds_InterstitialAdID() const { return m_t_SelfAds_InterstitialAdID; }
  virtual void set_t_SelfAds_InterstitialAdID(std::string value) {
    m_t_SelfAds_InterstitialAdID = std::move(value);
  }
  // As on the release side, the file key ends in RewardAdID; a key t_SelfAds_RewardedAdID matches
  // no entry.
  virtual std::string t_SelfAds_RewardAdID() const { return m_t_SelfAds_RewardAdID; }
  virtual void set_t_SelfAds_RewardAdID(std::string value) {
    m_t_SelfAds_RewardAdID = std::move(value);
  }
  virtual std::string t_PackageName() const { return m_t_PackageName; }
  virtual void set_t_PackageName(std::string value) { m_t_PackageName = std::move(value); }
  // A plain switch that the id selectors do not consult: OrvanAds_GameId() returns its id even
  // while this is false. Code that depends on the flag has to test it separately from fetching the
  // id.
  virtual bool IsConfigOrvanAds() const { return m_IsConfigOrvanAds; }
  virtual void set_IsConfigOrvanAds(bool value) { m_IsConfigOrvanAds = value; }
  // The two flags have different starting values: true here, false for IsBannerLoadedShow_2().
  // Changing one does not touch the other.
  virtual bool IsBannerLoadedShow() const { return m_IsBannerLoadedShow; }
  virtual void set_IsBannerLoadedShow(bool value) { m_IsBannerLoadedShow = value; }
  virtual bool IsBannerLoadedShow_2() const { return m_IsBannerLoadedShow_2; }
  virtual void set_IsBannerLoadedShow_2(bool value) { m_IsBannerLoadedShow_2 = value; }
  // Size and position are stored as given and no combination of them is checked. The _2 versions
  // are fields of their own, so set_BannerSize() leaves BannerSize_2() as it was.
  virtual AdSize BannerSize() const { return m_BannerSize; }
  virtual void set_BannerSize(AdSize value) { m_BannerSize = value; }
  virtual AdSize BannerSize_2() const { return m_BannerSize_2; }
  virtual void set_BannerSize_2(AdSize value) { m_BannerSize_2 = value; }
  virtual AdPosition BannerAdPosition() const { return m_BannerAdPosition; }
  virtual void set_BannerAdPosition(AdPosition value) { m_BannerAdPosition = value; }
  virtual AdPosition BannerAdPosition_2() const { return m_BannerAdPosition_2; }
  virtual void set_BannerAdPosition_2(AdPosition value) { m_BannerAdPosition_2 = value; }
  // The at-start and at-close flags are separate; clearing this one leaves IsLoadReward_AtClose()
  // on, so a game that wants neither has to clear both.
  virtual bool IsLoadReward_AtStartGame() const { return m_IsLoadReward_AtStartGame; }
  virtual void set_IsLoadReward_AtStartGame(bool value) { m_IsLoadReward_AtStartGame = value; }
  virtual bool IsLoadReward_AtClose() const { return m_IsLoadReward_AtClose; }
  virtual void set_IsLoadReward_AtClose(bool value) { m_IsLoadReward_AtClose = value; }
  // Banners have two at-start flags, this one and the _2 version, but no at-close flag, unlike
  // rewards and interstitials.
  virtual bool IsLoadBanner_AtStartGame() const { return m_IsLoadBanner_AtStartGame; }
  virtual void set_IsLoadBanner_AtStartGame(bool value) { m_IsLoadBanner_AtStartGame = value; }
  virtual bool IsLoadBanner_AtStartGame_2() const { return m_IsLoadBanner_AtStartGame_2; }
  virtual void set_IsLoadBanner_AtStartGame_2(bool value) { m_IsLoadBanner_AtStartGame_2 = value; }
  virtual bool IsLoadInterstitial_AtStartGame() const { return m_IsLoadInterstitial_AtStartGame; }
  virtual void set_IsLoadInterstitial_AtStartGame(bool value) {
    m_IsLoadInterstitial_AtStartGame = value;
  }
  virtual bool IsLoadInterstitial_AtClose() const { return m_IsLoadInterstitial_AtClose; }
  virtual void set_IsLoadInterstitial_AtClose(bool value) { m_IsLoadInterstitial_AtClose = value; }
  // A plain float with no range check or clamp: zero and negative values are stored and handed
  // back as they are. One of the defaults below is itself negative, so a caller cannot assume a
  // positive number.
  virtual float Banner_LoadAd_Time() const { return m_Banner_LoadAd_Time; }
  virtual void set_Banner_LoadAd_Time(float value) { m_Banner_LoadAd_Time = value; }
  virtual float Banner_2_LoadAd_Time() const { return m_Banner_2_LoadAd_Time; }
  virtual void set_Banner_2_LoadAd_Time(float value) { m_Banner_2_LoadAd_Time = value; }
  virtual float Interstitial_LoadAd_Time() const { return m_Interstitial_LoadAd_Time; }
  virtual void set_Interstitial_LoadAd_Time(float value) { m_Interstitial_LoadAd_Time = value; }
  virtual float Reward_LoadAd_Time() const { return m_Reward_LoadAd_Time; }
  virtual void set_Reward_LoadAd_Time(float value) { m_Reward_LoadAd_Time = value; }
  // Has its own default of 30, where the first banner, interstitial and reward times start at 20.
  // The five times are separate fields, and no common setter changes them together.
  virtual float AppOpen_LoadAd_Time() const { return m_AppOpen_LoadAd_Time; }
  virtual void set_AppOpen_LoadAd_Time(float value) { m_AppOpen_LoadAd_Time = value; }
  virtual engine::Screen::Orientation OpenAdScreenOrientation() const {
    return m_OpenAdScreenOrientation;
  }
  virtual void set_OpenAdScreenOrientation(engine::Screen::Orientation value) {
    m_OpenAdScreenOrientation = value;
  }
  // This key and the two after it have one value for both modes. The file names them without a
  // prefix; a key such as r_ApplovinKey matches no entry.
  virtual std::string ApplovinKey() const { return m_ApplovinKey; }
  virtual void set_ApplovinKey(std::string value) { m_ApplovinKey = std::move(value); }
  virtual std::string PangleAppId() const { return m_PangleAppId; }
  virtual void set_PangleAppId(std::string value) { m_PangleAppId = std::move(value); }
  virtual std::string AppsFlyerDevKey() const { return m_AppsFlyerDevKey; }
  virtual void set_AppsFlyerDevKey(std::string value) { m_AppsFlyerDevKey = std::move(value); }

  // Selectors: the t_ property while IsTest(), else the r_ property.
  std::string AppID() const { return IsTest() ? t_Appid() : r_Appid(); }
  // Not virtual, so a subclass cannot replace it for callers that use the base reference from
  // Instance(); it overrides IsTest() or the two getters instead. Only the chosen getter runs:
  // with IsTest() false, r_BannerID1() is called once and t_BannerID1() not at all.
  std::string BannerID1() const { return IsTest() ? t_BannerID1() : r_BannerID1(); }
  std::string BannerID2() const { return IsTest() ? t_BannerID2() : r_BannerID2(); }
  std::string BannerID3() const { return IsTest() ? t_BannerID3() : r_BannerID3(); }
  std::string BannerID4() const { return IsTest() ? t_BannerID4() : r_BannerID4(); }
  std::string BannerID5() const { return IsTest() ? t_BannerID5() : r_BannerID5(); }
  std::string BannerID6() const { return IsTest() ? t_BannerID6() : r_BannerID6(); }
  std::string BannerID2_1() const { return IsTest() ? t_BannerID2_1() : r_BannerID2_1(); }
  std::string BannerID2_2() const { return IsTest() ? t_BannerID2_2() : r_BannerID2_2(); }
  std::string BannerID2_3() const { return IsTest() ? t_BannerID2_3() : r_BannerID2_3(); }
  // Looks only at the OpenAdID1 pair; r_OpenAd0 plays no part in the result.
  std::string OpenAdID1() const { return IsTest() ? t_OpenAdID1() : r_OpenAdID1(); }
  // IsTest() is asked anew for each id, so if the mode changes between two selector calls, the
  // caller ends up with a mix of test and release ids. Settle the mode before fetching a group of
  // ids.
  std::string InterstitialAdID1() const {
    return IsTest() ? t_InterstitialAdID1() : r_InterstitialAdID1();
  }
  std::string InterstitialAdID2() const {
    return IsTest() ? t_InterstitialAdID2() : r_InterstitialAdID2();
  }
  std::string InterstitialAdID3() const {
    return IsTest() ? t_InterstitialAdID3() : r_InterstitialAdID3();
  }
  std::string InterstitialAdID4() const {
    return IsTest() ? t_InterstitialAdID4() : r_InterstitialAdID4();
  }
  std::string InterstitialAdID5() const {
    return IsTest() ? t_InterstitialAdID5() : r_InterstitialAdID5();
  }
  std::string InterstitialAdID6() const {
    return IsTest() ? t_InterstitialAdID6() : r_InterstitialAdID6();
  }
  std::string InterstitialAdID7() const {
    return IsTest() ? t_InterstitialAdID7() : r_InterstitialAdID7();
  }
  std::string InterstitialAdID8() const {
    return IsTest() ? t_InterstitialAdID8() : r_InterstitialAdID8();
  }
  std::string InterstitialAdID9() const {
    return IsTest() ? t_InterstitialAdID9() : r_InterstitialAdID9();
  }
  // The last interstitial slot. There is no lookup by number, so a caller that wants to go through
  // the slots has to name each selector.
  std::string InterstitialAdID10() const {
    return IsTest() ? t_InterstitialAdID10() : r_InterstitialAdID10();
  }
  // Returns a new string on each call. A caller may keep it to spare repeated calls, but has to
  // fetch it again after the mode or the property changes.
  std::string RewardedAdID1() const { return IsTest() ? t_RewardedAdID1() : r_RewardedAdID1(); }
  std::string RewardedAdID2() const { return IsTest() ? t_RewardedAdID2() : r_RewardedAdID2(); }
  std::string RewardedAdID3() const { return IsTest() ? t_RewardedAdID3() : r_RewardedAdID3(); }
  std::string RewardedAdID4() const { return IsTest() ? t_RewardedAdID4() : r_RewardedAdID4(); }
  std::string RewardedAdID5() const { return IsTest() ? t_RewardedAdID5() : r_RewardedAdID5(); }
  std::string RewardedAdID6() const { return IsTest() ? t_RewardedAdID6() : r_RewardedAdID6(); }
  std::string RewardedAdID7() const { return IsTest() ? t_RewardedAdID7() : r_RewardedAdID7(); }
  std::string RewardedAdID8() const { return IsTest() ? t_RewardedAdID8() : r_RewardedAdID8(); }
  std::string RewardedAdID9() const { return IsTest() ? t_RewardedAdID9() : r_RewardedAdID9(); }
  std::string RewardedAdID10() const { return IsTest() ? t_RewardedAdID10() : r_RewardedAdID10(); }
  std::string OrvanAds_GameId() const {
    return IsTest() ? t_OrvanAds_GameId() : r_OrvanAds_GameId();
  }
  std::string OrvanAds_InterstitialAdID1() const {
    return IsTest() ? t_OrvanAds_InterstitialAdID1() : r_OrvanAds_InterstitialAdID1();
  }
  std::string OrvanAds_RewardedAdID1() const {
    return IsTest() ? t_OrvanAds_RewardedAdID1() : r_OrvanAds_RewardedAdID1();
  }
  // Both fields behind this selector start with the same text, so in the base class the two modes
  // give the same answer until one of the properties is changed.
  std::string SelfAds_BannerID() const {
    return IsTest() ? t_SelfAds_BannerID() : r_SelfAds_BannerID();
  }
  std::string SelfAds_InterstitialAdID() const {
    return IsTest() ? t_SelfAds_InterstitialAdID() : r_SelfAds_InterstitialAdID();
  }
  // The selector's name carries RewardedAdID, while the two properties it reads end in RewardAdID.
  // Renaming those properties also means changing their names in the setter table and in existing
  // configuration files.
  std::string SelfAds_RewardedAdID() const {
    return IsTest() ? t_SelfAds_RewardAdID() : r_SelfAds_RewardAdID();
  }
  // Returns a setting and does not ask the platform for the running application's name. The two
  // built-in values differ, so IsTest() changes the answer even when the file sets neither.
  std::string PackageName() const { return IsTest() ? t_PackageName() : r_PackageName(); }

protected:
  // Reads the string properties named in `section` through the virtual setters.
  void ApplyConfigSection(const engine::Value& section);

private:
  // False selects the r_ side, so a game that changes nothing runs with the release ids.
  // Initialisers like this one run before the constructor's body, which is why the file's values
  // overwrite them and not the other way round.
  bool m_IsTest = false;
  std::string m_Url_Privacy = "";
  std::string m_ServiceLink = "";
  engine::Screen::Orientation m_AppOpenScreenOrientation =
      engine::Screen::Orientation::LandscapeLeft;
  bool m_IsShowAppOpenAd = false;
  std::string m_PublishName = "";
  // The fields are private, so a subclass reaches them through the base getters and setters; an
  // override can call SDKConfig::r_Appid() to get the stored value and then alter it.
  std::string m_r_Appid = "";
  std::string m_r_BannerID1 = "";
  std::string m_r_BannerID2 = "";
  std::string m_r_BannerID3 = "";
  std::string m_r_BannerID4 = "";
  std::string m_r_BannerID5 = "";
  std::string m_r_BannerID6 = "";
  std::string m_r_BannerID2_1 = "";
  std::string m_r_BannerID2_2 = "";
  std::string m_r_BannerID2_3 = "";
  std::string m_r_OpenAdID1 = "";
  std::string m_r_InterstitialAdID1 = "";
  std::string m_r_InterstitialAdID2 = "";
  std::string m_r_InterstitialAdID3 = "";
  std::string m_r_InterstitialAdID4 = "";
  std::string m_r_InterstitialAdID5 = "";
  std::string m_r_InterstitialAdID6 = "";
  std::string m_r_InterstitialAdID7 = "";
  std::string m_r_InterstitialAdID8 = "";
  std::string m_r_InterstitialAdID9 = "";
  std::string m_r_InterstitialAdID10 = "";
  std::string m_r_RewardedAdID1 = "";
  std::string m_r_RewardedAdID2 = "";
  std::string m_r_RewardedAdID3 = "";
  std::string m_r_RewardedAdID4 = "";
  std::string m_r_RewardedAdID5 = "";
  std::string m_r_RewardedAdID6 = "";
  std::string m_r_RewardedAdID7 = "";
  std::string m_r_RewardedAdID8 = "";
  std::string m_r_RewardedAdID9 = "";
  std::string m_r_RewardedAdID10 = "";
  // Filled from the file by the key r_OpenAd0 like its neighbours; a key t_OpenAd0 matches no
  // entry.
  std::string m_r_OpenAd0 = "";
  std::string m_r_OrvanAds_GameId = "";
  std::string m_r_OrvanAds_InterstitialAdID1 = "";
  std::string m_r_OrvanAds_RewardedAdID1 = "";
  // The text given here stays in place when the file, the section or the key is missing, since
  // loading overwrites only the keys it finds.
  std::string m_r_SelfAds_BannerID = "SelfAd_Banner";
  std::string m_r_SelfAds_InterstitialAdID = "SelfAd_Inters";
  std::string m_r_SelfAds_RewardAdID = "SelfAd_Reward";
  std::string m_r_PackageName = "com.quendal.morvik.ax";
  // Stored beside the release id and not in its place, so switching the mode back and forth loses
  // neither.
  std::string m_t_Appid = "";
  std::string m_t_BannerID1 = "";
  std::string m_t_BannerID2 = "";
  std::string m_t_BannerID3 = "";
  std::string m_t_BannerID4 = "";
  std::string m_t_BannerID5 = "";
  std::string m_t_BannerID6 = "";
  std::string m_t_BannerID2_1 = "";
  std::string m_t_BannerID2_2 = "";
  std::string m_t_BannerID2_3 = "";
  std::string m_t_OpenAdID1 = "";
  std::string m_t_InterstitialAdID1 = "";
  std::string m_t_InterstitialAdID2 = "";
  std::string m_t_InterstitialAdID3 = "";
  std::string m_t_InterstitialAdID4 = "";
  std::string m_t_InterstitialAdID5 = "";
  std::string m_t_InterstitialAdID6 = "";
  std::string m_t_InterstitialAdID7 = "";
  std::string m_t_InterstitialAdID8 = "";
  std::string m_t_InterstitialAdID9 = "";
  std::string m_t_InterstitialAdID10 = "";
  std::string m_t_RewardedAdID1 = "";
  std::string m_t_RewardedAdID2 = "";
  std::string m_t_RewardedAdID3 = "";
  std::string m_t_RewardedAdID4 = "";
  std::string m_t_RewardedAdID5 = "";
  std::string m_t_RewardedAdID6 = "";
  std::string m_t_RewardedAdID7 = "";
  std::string m_t_RewardedAdID8 = "";
  std::string m_t_RewardedAdID9 = "";
  std::string m_t_RewardedAdID10 = "";
  std::string m_t_OrvanAds_GameId = "";
  std::string m_t_OrvanAds_InterstitialAdID1 = "";
  std::string m_t_OrvanAds_RewardedAdID1 = "";
  // Repeats the release default. Editing the text on one side only would make SelfAds_BannerID()
  // depend on IsTest() from the start.
  std::string m_t_SelfAds_BannerID = "SelfAd_Banner";
  std::string m_t_SelfAds_InterstitialAdID = "SelfAd_Inters";
  std::string m_t_SelfAds_RewardAdID = "SelfAd_Reward";
  std::string m_t_PackageName = "com.test.sdktools.test";
  bool m_IsConfigOrvanAds = false;
  bool m_IsBannerLoadedShow = true;
  bool m_IsBannerLoadedShow_2 = false;
  // The defaults keep the two sets apart: Banner at Bottom, and MediumRectangle at Top. Setting
  // BannerAdPosition to Top gives both sets the same position, and nothing in this class prevents
  // it.
  AdSize m_BannerSize = AdSize::Banner;
  AdSize m_BannerSize_2 = AdSize::MediumRectangle;
  AdPosition m_BannerAdPosition = AdPosition::Bottom;
  AdPosition m_BannerAdPosition_2 = AdPosition::Top;
  // All six load flags start true, so a game opts out by clearing the flag it does not want.
  bool m_IsLoadReward_AtStartGame = true;
  bool m_IsLoadReward_AtClose = true;
  bool m_IsLoadBanner_AtStartGame = true;
  bool m_IsLoadBanner_AtStartGame_2 = true;
  bool m_IsLoadInterstitial_AtStartGame = true;
  bool m_IsLoadInterstitial_AtClose = true;
  float m_Banner_LoadAd_Time = 20.0f;
  // The only negative default among the five times. The getter passes it on unchanged, so
  // Banner_2_LoadAd_Time() returns -1 until it is set, and code that reads this time has to cope
  // with a value below zero.
  float m_Banner_2_LoadAd_Time = -1.0f;
  float m_Interstitial_LoadAd_Time = 20.0f;
  float m_Reward_LoadAd_Time = 20.0f;
  float m_AppOpen_LoadAd_Time = 30.0f;
  // Starts equal to m_AppOpenScreenOrientation because the value is repeated, not because the
  // fields are linked; editing one default leaves the other.
  engine::Screen::Orientation m_OpenAdScreenOrientation =
      engine::Screen::Orientation::LandscapeLeft;
  std::string m_ApplovinKey = "";
  std::string m_PangleAppId = "";
  // A new string setting needs a field here, a virtual pair above and an entry in the setter
  // table; without the entry the code still compiles, but the file cannot set it. A new bool or
  // float needs only the field and the pair.
  std::string m_AppsFlyerDevKey = "";
};

} // namespace ZnSDK::Config
