/*
 * Keeps one private field per setting behind an overriding getter and setter, so code that knows
 * only the base class still reads and writes these fields. Construction has a fixed order: the
 * field initialisers run first, then the constructor body applies the configuration section
 * through the setters. Values the section sets therefore replace the defaults given here.
 */
#pragma once

#include <string>

#include "sdk/core/sdk_config.h"

// This game's configuration of the kit. Links and ad-unit ids come from the kit's
// configuration file, section "SDKConfigImp"; the other values are the game's own.
class SDKConfigImp : public ZnSDK::Config::SDKConfig {
public:
  // While the base constructor runs, the fields below do not exist yet and virtual calls reach the
  // base's own setters. Values meant for these fields have to be applied from this class's
  // constructor body, where the overrides are in effect.
  SDKConfigImp();

  // Getters return strings by copy, so a caller's text stays unchanged when a setter runs later.
  std::string Url_Privacy() const override { return m_Url_Privacy; }
  // String setters take the text by value and move it in: a named string is copied once, at the
  // call, and a temporary need not be copied.
  void set_Url_Privacy(std::string value) override { m_Url_Privacy = std::move(value); }
  std::string ServiceLink() const override { return m_ServiceLink; }
  void set_ServiceLink(std::string value) override { m_ServiceLink = std::move(value); }
  std::string PublishName() const override { return m_PublishName; }
  void set_PublishName(std::string value) override { m_PublishName = std::move(value); }
  std::string r_Appid() const override { return m_r_Appid; }
  void set_r_Appid(std::string value) override { m_r_Appid = std::move(value); }
  std::string r_BannerID1() const override { return m_r_BannerID1; }
  void set_r_BannerID1(std::string value) override { m_r_BannerID1 = std::move(value); }
  std::string r_BannerID2_1() const override { return m_r_BannerID2_1; }
  void set_r_BannerID2_1(std::string value) override { m_r_BannerID2_1 = std::move(value); }
  std::string r_InterstitialAdID1() const override { return m_r_InterstitialAdID1; }
  void set_r_InterstitialAdID1(std::string value) override {
    m_r_InterstitialAdID1 = std::move(value);
  }
  std::string r_InterstitialAdID2() const override { return m_r_InterstitialAdID2; }
  void set_r_InterstitialAdID2(std::string value) override {
    m_r_InterstitialAdID2 = std::move(value);
  }
  std::string r_RewardedAdID1() const override { return m_r_RewardedAdID1; }
  void set_r_RewardedAdID1(std::string value) override { m_r_RewardedAdID1 = std::move(value); }
  std::string r_RewardedAdID2() const override { return m_r_RewardedAdID2; }
  void set_r_RewardedAdID2(std::string value) override { m_r_RewardedAdID2 = std::move(value); }
  std::string r_PackageName() const override { return m_r_PackageName; }
  void set_r_PackageName(std::string value) override { m_r_PackageName = std::move(value); }
  bool IsBannerLoadedShow_2() const override { return m_IsBannerLoadedShow_2; }
  void set_IsBannerLoadedShow_2(bool value) override { m_IsBannerLoadedShow_2 = value; }
  bool IsLoadReward_AtStartGame() const override { return m_IsLoadReward_AtStartGame; }
  void set_IsLoadReward_AtStartGame(bool value) override { m_IsLoadReward_AtStartGame = value; }
  bool IsLoadReward_AtClose() const override { return m_IsLoadReward_AtClose; }
  void set_IsLoadReward_AtClose(bool value) override { m_IsLoadReward_AtClose = value; }

  // The constructor looks its values up under this name, so it has to match the section name in
  // the configuration file.
  static constexpr const char* kConfigSection = "SDKConfigImp";

private:
  std::string m_Url_Privacy = "";
  std::string m_ServiceLink = "";
  std::string m_PublishName = "TAVIK";
  std::string m_r_Appid = "";
  std::string m_r_BannerID1 = "";
  std::string m_r_BannerID2_1 = "";
  std::string m_r_InterstitialAdID1 = "";
  std::string m_r_InterstitialAdID2 = "";
  std::string m_r_RewardedAdID1 = "";
  std::string m_r_RewardedAdID2 = "";
  std::string m_r_PackageName = "com.tavik.vantorel";
  bool m_IsBannerLoadedShow_2 = false;
  bool m_IsLoadReward_AtStartGame = true;
  bool m_IsLoadReward_AtClose = true;
};
