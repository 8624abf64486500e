#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/core/event_words.h"
#include "sdk/selfads/sdk_self_ads.h"
#include "sdk/selfads/self_ad.h"

namespace ZnSDK::SelfAds {

class FullCenterSelfAdsPanel;
class FullSelfAdsPanel;
class MoreSelfAdsPanel;

// The kit's single entry to self-promotion: a component on a persistent object, found or
// created on first use. It holds the promoted-games lists (a packaged one and a remotely
// configured one cached in a file), picks a game by weight and opens the self-promotion panels,
// each built once per screen orientation and kept. Main thread only.
class SelfAdsMgr : public engine::Component {
public:
  static constexpr const char* GameAdsXmlPath = "SelfAds/SelfAds";
  static constexpr const char* MoreAdsCanvasPathH = "SelfAds/MoreAdsCanvasH";
  static constexpr const char* MoreAdsCanvasPathV = "SelfAds/MoreAdsCanvasV";
  static constexpr const char* MoreSelfAdsPanelHorizontal = "MoreSelfAdsPanelHorizontal";
  static constexpr const char* MoreSelfAdsPanelVertical = "MoreSelfAdsPanelVertical";
  static constexpr const char* FullAdsCanvasPathH = "SelfAds/FullAdsCanvasH";
  static constexpr const char* FullAdsCanvasPathV = "SelfAds/FullAdsCanvasV";
  static constexpr const char* FullSelfAdsPanelHorizontal = "FullSelfAdsPanelHorizontal";
  static constexpr const char* FullSelfAdsPanelVertical = "FullSelfAdsPanelVertical";
  static constexpr const char* FullCenterSelfAdsPanelHorizontal =
      "FullCenterSelfAdsPanelHorizontal";
  static constexpr const char* FullCenterSelfAdsPanelVertical = "FullCenterSelfAdsPanelVertical";
  static constexpr const char* BannerSelfAdsCanvasH = "SelfAds/BannerSelfAdsCanvasH";
  static constexpr const char* BannerSelfAdsCanvasV = "SelfAds/BannerSelfAdsCanvasV";
  static constexpr const char* RemoteSelfAdsXMLData = "RemoteSelfAdsXMLData";
  static constexpr const char* GamesConfigVersionPath = GamesConfig::VersionPath;
  static constexpr const char* GamesConfigGamesPath = GamesConfig::GamesPath;

  using SelfAdList = std::vector<SelfAdRef>;
  using ConfigAds = std::optional<std::vector<std::string>>;
  using ActionAdState = std::function<void(Ad::AdState)>;

  static SelfAdsMgr* Instance();
  // No manager and no fixed seed; the install and every test reset call it.
  static void resetStatics();
  // Fixes the seed of every weighted draw (tests); nothing restores the random seed but a reset.
  static void SetFixedRandomSeed(std::optional<int> seed);

  // Lists.
  void Init();
  // The remote value of the promoted-games list; absent when the service has none.
  void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig);
  SelfAdRef GetSelfAd(const ConfigAds& configAds);
  SelfAdRef GetSelfAd(const std::string& package);
  float TotalWeight() const;
  const SelfAdList& SelfAdsList() const { return m_SelfAdsList; }
  void set_SelfAdsList(SelfAdList list) { m_SelfAdsList = std::move(list); }
  const SelfAdList& RemoteSelfAdsList() const { return m_RemoteSelfAdsList; }
  void set_RemoteSelfAdsList(SelfAdList list) { m_RemoteSelfAdsList = std::move(list); }

  // Steps of the above, open for tests.
  static void ParsingXMLData(const std::optional<std::string>& xmlData,
                             const std::function<void(SelfAdRef)>& addAction,
                             const std::function<void()>& completeAction);
  void ParsingLocalXMLData(const std::optional<std::string>& xmlData);
  void ParsingRemoteXMLData(const std::optional<std::string>& xmlData);
  std::optional<std::string> GetLocalRemoteXmlData();
  int CurRemoteSelfAdsXMLDataVersion();
  int GetSelfAdsXMLDataVersion(const std::optional<std::string>& text);
  void SaveRemoteSelfAdsXMLData(const std::string& text);
  void DownloadRemoteData();
  static int GetRandomSeed();

  // Shows.
  void ShowMoreSelfAd(bool bShowExitBtn, const ConfigAds& configAds, float refreshTime);
  void ShowFullSelfAds(ActionAdState actionAdState, const ConfigAds& configAds, float refreshTime);
  void ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward,
                         const ConfigAds& configAds, float refreshTime);
  void ShowFullCenterSelfAds(ActionAdState actionAdState, const ConfigAds& configAds,
                             float refreshTime);
  // The banner widget under the cached "Panel" of the banner canvas; null without that panel.
  SdkSelfAds* ShowBannerSelfAdCanvas(ActionAdState actionAdState,
                                     SdkSelfAds::BannerPosition position,
                                     SdkSelfAds::BannerSize size, const ConfigAds& configAds,
                                     float refreshTime);
  SdkSelfAds* ShowSelfAdBanner(ActionAdState actionAdState, engine::GameObject* parent,
                               SdkSelfAds::BannerPosition position, SdkSelfAds::BannerSize size,
                               glm::vec3 scale, const ConfigAds& configAds, float refreshTime);
  SdkSelfAds* ShowSelfAdIcon(AnchorPresets anchorPresets, glm::vec2 position,
                             engine::GameObject* parent, glm::vec3 scale,
                             const ConfigAds& configAds, float refreshTime);
  // Picks a game with no package list and opens its store page; nothing without a game.
  void OpenSelfAdMarket();
  // A new persistent copy of the canvas template; null (with an error line) when it is missing.
  engine::GameObject* GetCanvas(const std::string& canvas);
  // The component added to the canvas's child `panelName`; null (with an error line) without it.
  template <class Panel> Panel* GetPanel(engine::GameObject* canvas, const std::string& panelName);

  float RefreshAdIntervalTime = 10.0f;

  void onDestroy() override;
  static void describe(engine::ClassBuilder<SelfAdsMgr>& c);

private:
  static bool isVertical();
  void addLocal(const SelfAdRef& ad);
  void addRemote(const SelfAdRef& ad);
  bool dropOwnPackage(const SelfAd& ad) const;
  void download(const std::string& fileName, const std::string& url);
  FullSelfAdsPanel* fullPanel();
  // Sends the click event of `word` on a click, then hands every state to the caller's callback.
  static ActionAdState clickWrapper(SelfAdsEnum word, ActionAdState actionAdState);
  std::function<SelfAdRef()> chooser(const ConfigAds& configAds);
  static engine::GameObject* panelChild(engine::GameObject* canvas, const std::string& panelName);

  SelfAdList m_SelfAdsList;
  SelfAdList m_RemoteSelfAdsList;
  engine::Ref<MoreSelfAdsPanel> moreSelfAdsPanelH;
  engine::Ref<MoreSelfAdsPanel> moreSelfAdsPanelV;
  engine::Ref<FullSelfAdsPanel> fullSelfAdsPanelH;
  engine::Ref<FullSelfAdsPanel> fullSelfAdsPanelV;
  engine::Ref<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelH;
  engine::Ref<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelV;
  engine::Ref<engine::GameObject> bannerSelfAdsPanelH;
  engine::Ref<engine::GameObject> bannerSelfAdsPanelV;
};

template <class Panel>
Panel* SelfAdsMgr::GetPanel(engine::GameObject* canvas, const std::string& panelName) {
  engine::GameObject* child = panelChild(canvas, panelName);
  return child ? child->add<Panel>() : nullptr;
}

} // namespace ZnSDK::SelfAds
