/*
 * Holds the lists of promoted games, picks one by weight and opens the screens and widgets that
 * show it. Init() reads the packaged list and then the cached remote one, whose weight ranges
 * continue where the packaged ones end; HandleRemoteSelfGamesConfig() later swaps in a newer
 * remote list and fetches its pictures. The Show functions find or build a panel for the screen's
 * orientation, or create a widget, and pass it a chooser() through which it draws games from the
 * lists as they stand at that moment. Clicks come back through state callbacks that record an
 * event.
 */
#include "sdk/selfads/self_ads_mgr.h"

#include <cmath>
#include <cstring>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/scene/sequence.h"
#include "engine/scene/world.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/file_mgr.h"
#include "sdk/core/http_download.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/sdk_tools.h"
#include "sdk/selfads/full_center_self_ads_panel.h"
#include "sdk/selfads/full_self_ads_panel.h"
#include "sdk/selfads/more_self_ads_panel.h"

namespace ZnSDK::SelfAds {

namespace {

// Read through get() at each use, so a destroyed manager counts as null and Instance() finds or
// makes another.
engine::Ref<SelfAdsMgr> m_Instance;
// While set, each weighted draw starts from this seed, so unchanged lists give the same game every
// time.
std::optional<int> s_FixedRandomSeed;

std::string selfAdsWord() {
  return ToString(EventType::SelfAds);
}

std::string weightText(float w) {
  // Shortest form that reads back the same, as the log lines of the list show weights.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(w));
  return buf;
}

std::string gameLine(const SelfAd& ad) {
  return " ,SelfAds: Pacakge: " + ad.Pacakge + " ,SelfAds: Icon: " + ad.Icon +
         " ,SelfAds: Image: " + ad.Image + " ,SelfAds: Weight: " + weightText(ad.Weight);
}

std::string textOf(const Tools::FileMgr::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

void SelfAdsMgr::describe(engine::ClassBuilder<SelfAdsMgr>& c) {
  c.field("RefreshAdIntervalTime", &SelfAdsMgr::RefreshAdIntervalTime);
}

void SelfAdsMgr::resetStatics() {
  m_Instance.reset();
  s_FixedRandomSeed.reset();
}

void SelfAdsMgr::SetFixedRandomSeed(std::optional<int> seed) {
  s_FixedRandomSeed = seed;
}

// Tries the remembered manager, then one already placed in the world, and only then creates a host
// object. The new host is kept across scene loads, because the lists and panel handles live in the
// component.
SelfAdsMgr* SelfAdsMgr::Instance() {
  if (auto* existing = m_Instance.get()) return existing;
  engine::World& world = engine::World::get();
  if (auto* found = world.findFirst<SelfAdsMgr>()) {
    m_Instance = found;
    return found;
  }
  engine::GameObject* host = world.createObject("SelfAdsMgr");
  world.keepAcrossLoads(host);
  m_Instance = host->add<SelfAdsMgr>();
  return m_Instance.get();
}

void SelfAdsMgr::onDestroy() {
  // Only the registered manager clears the slot; the end of a second one must not unregister the
  // first.
  if (m_Instance.get() == this) m_Instance.reset();
}

// Lists.

void SelfAdsMgr::ParsingXMLData(const std::optional<std::string>& xmlData,
                                const std::function<void(SelfAdRef)>& addAction,
                                const std::function<void()>& completeAction) {
  // A failure is logged and recorded here and goes no further, so callers cannot see it. Games
  // added before it stay in their list, and completeAction is not run.
  std::optional<GamesConfig::Failure> failure =
      GamesConfig::Parse(xmlData, addAction, completeAction);
  if (!failure) return;
  engine::log::error("SelfAds: " + failure->message);
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ParsingXMLData),
                               ToString(Result::Failed), failure->qualifiedName},
                              {2});
}

// True means the game is this very app and must not be promoted to its own players. An empty
// package throws a Failure, so this has to run inside the add action of GamesConfig::Parse(),
// which catches it and ends the parse.
bool SelfAdsMgr::dropOwnPackage(const SelfAd& ad) const {
  if (ad.Pacakge.empty()) GamesConfig::Fail("MissingPackage", "a game has no Pacakge");
  if (ad.Pacakge != Config::SDKConfig::Instance().PackageName()) return false;
  engine::log::info("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: " + ad.Pacakge);
  return true;
}

void SelfAdsMgr::addLocal(const SelfAdRef& ad) {
  if (dropOwnPackage(*ad)) return;
  // Each game owns the half-open range from the previous game's end to that end plus its own
  // weight. Weights 30 and 20 give [0, 30) and [30, 50). A dropped game has returned above and
  // takes no range.
  ad->WeightStart = m_SelfAdsList.empty() ? 0.0f : m_SelfAdsList.back()->WeightEnd;
  ad->WeightEnd = ad->WeightStart + ad->Weight;
  m_SelfAdsList.push_back(ad);
  engine::log::info("SelfAds: Local Game:  ,SelfAds: Name: " + ad->Name + gameLine(*ad));
}

void SelfAdsMgr::addRemote(const SelfAdRef& ad) {
  if (dropOwnPackage(*ad)) return;
  // The first remote game starts where the local list ends, so both lists share one scale: after
  // local games ending at 50, a remote weight of 10 gives [50, 60). The local list must therefore
  // be complete before a remote game is added.
  if (!m_RemoteSelfAdsList.empty())
    ad->WeightStart = m_RemoteSelfAdsList.back()->WeightEnd;
  else
    ad->WeightStart = m_SelfAdsList.empty() ? 0.0f : m_SelfAdsList.back()->WeightEnd;
  ad->WeightEnd = ad->WeightStart + ad->Weight;
  // Makes the sprite lookup read the downloaded cache file instead of the packaged picture.
  ad->IsRemote = true;
  m_RemoteSelfAdsList.push_back(ad);
  engine::log::info("SelfAds: Remote Game: ,SelfAds: Name: " + ad->Name + gameLine(*ad));
}

void SelfAdsMgr::ParsingLocalXMLData(const std::optional<std::string>& xmlData) {
  engine::Ref<SelfAdsMgr> self(this);
  // No complete action: local games use packaged pictures, so there is nothing to download.
  ParsingXMLData(
      xmlData,
      [self](SelfAdRef ad) {
        if (auto* mgr = self.get()) mgr->addLocal(ad);
      },
      nullptr);
}

void SelfAdsMgr::ParsingRemoteXMLData(const std::optional<std::string>& xmlData) {
  // Cleared even when there is no text, so a missing cache file leaves the remote list empty. A
  // panel still showing an old game keeps its record alive through its shared handle.
  m_RemoteSelfAdsList.clear();
  engine::Ref<SelfAdsMgr> self(this);
  ParsingXMLData(
      xmlData,
      [self](SelfAdRef ad) {
        if (auto* mgr = self.get()) mgr->addRemote(ad);
      },
      [self] {
        // Runs only after a full parse. A list that breaks off keeps the games read so far but
        // starts no downloads.
        if (auto* mgr = self.get()) mgr->DownloadRemoteData();
      });
}

void SelfAdsMgr::Init() {
  Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitSelfAds)});
  engine::Content* content = engine::World::get().content();
  std::optional<std::string> local = content ? content->loadText(GameAdsXmlPath) : std::nullopt;
  if (!local) {
    engine::log::info(std::string("SelfAds: Init Error: no text resource ") + GameAdsXmlPath);
    Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitSelfAds),
                                 ToString(Result::Failed), "SelfAds.MissingResource"},
                                {2});
    // Without the packaged list the cached remote list is not read either, and both stay as they
    // were.
    return;
  }
  // Local before remote: the remote weight ranges are computed from the end of the local ones.
  ParsingLocalXMLData(local);
  ParsingRemoteXMLData(GetLocalRemoteXmlData());
  Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitSelfAds),
                               ToString(Result::Success)});
}

// Null stands for both a missing and an unreadable cache file. Only the second is logged as an
// error, since no file exists until a remote list has been saved.
std::optional<std::string> SelfAdsMgr::GetLocalRemoteXmlData() {
  std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
  Tools::FileMgr files;
  if (!files.Exists(path)) {
    engine::log::warning("SelfAds: " + path + " File Not Exist");
    return std::nullopt;
  }
  std::optional<Tools::FileMgr::Bytes> bytes = files.ReadFile(path);
  if (!bytes) {
    engine::log::error("SelfAds: could not read " + path);
    return std::nullopt;
  }
  return textOf(*bytes);
}

// Gives -1 for no text and for a version that cannot be read. That is below any version from 0 up,
// so HandleRemoteSelfGamesConfig() can compare the results directly.
int SelfAdsMgr::GetSelfAdsXMLDataVersion(const std::optional<std::string>& text) {
  if (!text) return -1;
  std::optional<GamesConfig::Failure> failure;
  int version = GamesConfig::ReadVersion(*text, failure);
  if (!failure) return version;
  engine::log::error("SelfAds: " + failure->message);
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::GetSelfAdsXMLDataVersion),
                               ToString(Result::Failed), failure->typeName},
                              {2});
  return -1;
}

int SelfAdsMgr::CurRemoteSelfAdsXMLDataVersion() {
  std::optional<std::string> text = GetLocalRemoteXmlData();
  return text ? GetSelfAdsXMLDataVersion(text) : -1;
}

void SelfAdsMgr::SaveRemoteSelfAdsXMLData(const std::string& text) {
  std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
  Tools::FileMgr().SaveFile(Tools::FileMgr::Bytes(text.begin(), text.end()), path);
}

void SelfAdsMgr::HandleRemoteSelfGamesConfig(
    const std::optional<std::string>& remoteSelfGamesConfig) {
  if (!remoteSelfGamesConfig) return;
  int cur = CurRemoteSelfAdsXMLDataVersion();
  engine::log::info("SelfAds: curRemoteSelfAdsXMLDataVersion: " + std::to_string(cur));
  int next = GetSelfAdsXMLDataVersion(remoteSelfGamesConfig);
  engine::log::info("SelfAds: remoteSelfAdsXMLDataVersion: " + std::to_string(next));
  // Only a strictly higher version is taken. With nothing cached cur is -1, so version 0 passes;
  // with 3 cached, another 3 is ignored. A new text without a readable version gives -1 and does
  // not pass even against an empty cache.
  if (next <= cur) return;
  Analytics::Analytics::Event(
      {selfAdsWord(), ToString(SelfAdsEnum::UpdateRemoteSelfAdsXMLData), std::to_string(next)});
  // Saved before the parse: a list that fails to parse is cached all the same, so the same
  // version is not taken again.
  SaveRemoteSelfAdsXMLData(*remoteSelfGamesConfig);
  // Replaces the remote list in memory at once, so choosers already handed out draw from the new
  // games at their next call.
  ParsingRemoteXMLData(remoteSelfGamesConfig);
}

// Throws a Failure for an empty or refused file name, so the caller needs the try that
// DownloadRemoteData() has. The name is checked before the address, so a game without a link must
// still name its files.
void SelfAdsMgr::download(const std::string& fileName, const std::string& url) {
  if (fileName.empty()) GamesConfig::Fail("MissingName", "a remote game has no file name");
  std::string path = Tools::SdkTools::PathForFile(fileName);
  if (path.empty())
    GamesConfig::Fail("InvalidName", "a remote game's file name is refused: \"" + fileName + "\"");
  // A file already in the cache is not fetched again, so a changed picture needs a new file name
  // to reach the player.
  if (Tools::FileMgr().Exists(path) || url.empty()) return;
  // Anything but a web address would read a local file; such a link brings no data.
  if (!isWebAddress(url)) return;
  // The routine outlives this call, so the callback holds its own copy of path. When no bytes
  // arrive nothing is saved, and the next full parse of the list tries again.
  engine::start(*this, Tools::HttpDownload().GetData(url, [path](auto bytes) {
    if (bytes) Tools::FileMgr().SaveFile(*bytes, path);
  }));
}

void SelfAdsMgr::DownloadRemoteData() {
  try {
    for (const SelfAdRef& ad : m_RemoteSelfAdsList) {
      download(ad->Icon, ad->IconURL);
      download(ad->Image, ad->ImageURL);
    }
  } catch (const GamesConfig::Failure& failure) {
    // The Failure is handled here because GamesConfig::Parse() runs its complete action outside
    // its own try. A bad name ends the loop: the games after it are not fetched, while downloads
    // already started go on.
    engine::log::error("SelfAds: " + failure.message);
    Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::DownloadRemoteData),
                                 ToString(Result::Failed), failure.typeName},
                                {2});
  }
}

float SelfAdsMgr::TotalWeight() const {
  // The last remote range continues the local ones, so its end is the sum of both lists; the local
  // end counts only when there is no remote game.
  if (!m_RemoteSelfAdsList.empty()) return m_RemoteSelfAdsList.back()->WeightEnd;
  if (!m_SelfAdsList.empty()) return m_SelfAdsList.back()->WeightEnd;
  return 0.0f;
}

int SelfAdsMgr::GetRandomSeed() {
  if (s_FixedRandomSeed) return *s_FixedRandomSeed;
  uint32_t bits = engine::cryptoRandom32();
  int32_t seed = 0;
  // Copies the bit pattern, so all 32 random bits survive and the seed may be negative.
  // GetSelfAd() casts it back to unsigned for the generator.
  std::memcpy(&seed, &bits, sizeof seed);
  return seed;
}

SelfAdRef SelfAdsMgr::GetSelfAd(const ConfigAds& configAds) {
  if (configAds && !configAds->empty()) {
    // Picks evenly among the listed packages, without regard to weights. This uses the shared
    // generator, so SetFixedRandomSeed() has no effect on it. A package found in neither list
    // falls through to the weighted draw.
    int at = engine::sharedRandom().range(0, static_cast<int>(configAds->size()));
    if (SelfAdRef found = GetSelfAd((*configAds)[static_cast<size_t>(at)])) return found;
  }
  float total = TotalWeight();
  engine::log::info("SelfAds: TotalWeight:" + weightText(total));
  double whole = std::trunc(static_cast<double>(total));
  // Converting a float beyond the int range is undefined, so the total is cut to whole units and
  // capped first: 50.7 gives 50, and a total below 1 gives 0.
  int top = whole >= 2147483647.0 ? 2147483647 : (whole > 0 ? static_cast<int>(whole) : 0);
  engine::SimpleRandom draw(static_cast<uint32_t>(GetRandomSeed()));
  // A top of 0 skips the draw and uses 0. With the ranges [0, 30), [30, 50) and a remote [50, 60),
  // a draw of 35 selects the second local game.
  int r = top > 0 ? draw.nextInt(top) : 0;
  engine::log::info("SelfAds: Random Weight Value:" + std::to_string(r));
  float weight = static_cast<float>(r);
  for (const SelfAdRef& ad : m_SelfAdsList)
    if (ad->IsInWeight(weight)) {
      engine::log::info("SelfAds: Get Self Ad:" + ad->Name + " at Local Config");
      return ad;
    }
  for (const SelfAdRef& ad : m_RemoteSelfAdsList)
    if (ad->IsInWeight(weight)) {
      engine::log::info("SelfAds: Get Self Ad:" + ad->Name + " at Remote Config");
      return ad;
    }
  // Reached when no range holds the value. If all weights are 0, for instance, each range is [0,
  // 0) and empty, and the first game is shown instead of nothing. Null is left for two empty
  // lists.
  if (!m_SelfAdsList.empty()) return m_SelfAdsList.front();
  if (!m_RemoteSelfAdsList.empty()) return m_RemoteSelfAdsList.front();
  return nullptr;
}

// Local games are searched first, so a package present in both lists gives the local record. Null
// when neither list has it.
SelfAdRef SelfAdsMgr::GetSelfAd(const std::string& package) {
  for (const SelfAdRef& ad : m_SelfAdsList)
    if (ad->Pacakge == package) {
      engine::log::info("SelfAds: Get Self Ad:" + ad->Name + " at Local Config");
      return ad;
    }
  for (const SelfAdRef& ad : m_RemoteSelfAdsList)
    if (ad->Pacakge == package) {
      engine::log::info("SelfAds: Get Self Ad:" + ad->Name + " at Remote Config");
      return ad;
    }
  return nullptr;
}

// Shows.

bool SelfAdsMgr::isVertical() {
  // A square screen counts as horizontal.
  return engine::Screen::width() < engine::Screen::height();
}

engine::GameObject* SelfAdsMgr::GetCanvas(const std::string& canvas) {
  engine::World& world = engine::World::get();
  engine::Content* content = world.content();
  engine::TemplateRef tpl = content ? content->loadTemplate(canvas) : engine::TemplateRef();
  engine::GameObject* made = tpl ? world.instantiate(tpl) : nullptr;
  if (!made) {
    engine::log::error("SelfAds: no canvas template " + canvas);
    return nullptr;
  }
  // The canvas has to survive scene loads, because the panels on it are remembered and shown again
  // later.
  world.keepAcrossLoads(made);
  return made;
}

engine::GameObject* SelfAdsMgr::panelChild(engine::GameObject* canvas,
                                           const std::string& panelName) {
  // A null canvas from a failed GetCanvas() is accepted and ends in the same error line and null
  // as a missing child.
  engine::GameObject* child = canvas ? canvas->findChild(panelName) : nullptr;
  if (!child) engine::log::error("SelfAds: No " + panelName + " In SelfAdsCanvas");
  return child;
}

void SelfAdsMgr::ShowMoreSelfAd(bool bShowExitBtn, const ConfigAds& configAds, float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowMoreSelfAd)});
  engine::log::info("Screen.width:" + std::to_string(engine::Screen::width()));
  // Each orientation has a slot of its own, so turning the device between shows builds a second
  // panel and leaves the first one ready for reuse.
  engine::Ref<MoreSelfAdsPanel>& slot = isVertical() ? moreSelfAdsPanelV : moreSelfAdsPanelH;
  MoreSelfAdsPanel* panel = slot.get();
  // Also true after a remembered panel was destroyed, since its handle then reads as null; a new
  // canvas is built in that case.
  if (!panel) {
    bool vertical = isVertical();
    engine::GameObject* canvas = GetCanvas(vertical ? MoreAdsCanvasPathV : MoreAdsCanvasPathH);
    panel = GetPanel<MoreSelfAdsPanel>(canvas, vertical ? MoreSelfAdsPanelVertical
                                                        : MoreSelfAdsPanelHorizontal);
    (isVertical() ? moreSelfAdsPanelV : moreSelfAdsPanelH) = panel;
  }
  if (!panel) return;
  // Clicks are the only state recorded here. This screen has no callback from the caller to pass
  // states on to.
  auto state = [](Ad::AdState adState) {
    if (adState != Ad::AdState::OnAdClick) return;
    Analytics::Analytics::Event(
        {selfAdsWord(), ToString(SelfAdsEnum::ShowMoreSelfAd), ToString(SelfAdsEnum::Click)});
  };
  panel->ShowMoreSelfAd(state, chooser(configAds), refreshTime, bShowExitBtn);
}

std::function<SelfAdRef()> SelfAdsMgr::chooser(const ConfigAds& configAds) {
  // The function is kept by panels and widgets and called at each refresh, so it carries its own
  // copy of the configuration and a handle it tests. Once the manager is gone it gives null, which
  // the receivers treat as no game.
  engine::Ref<SelfAdsMgr> self(this);
  return [self, configAds]() -> SelfAdRef {
    auto* mgr = self.get();
    return mgr ? mgr->GetSelfAd(configAds) : nullptr;
  };
}

SelfAdsMgr::ActionAdState SelfAdsMgr::clickWrapper(SelfAdsEnum word, ActionAdState actionAdState) {
  return [word, actionAdState](Ad::AdState adState) {
    // The click is recorded before the caller's function runs, and also when there is none. States
    // other than a click are passed on without an event.
    if (adState == Ad::AdState::OnAdClick)
      Analytics::Analytics::Event({selfAdsWord(), ToString(word), ToString(SelfAdsEnum::Click)});
    if (actionAdState) actionAdState(adState);
  };
}

// Plain and reward shows share this panel, one per orientation, so a show of one kind reuses the
// object the other left behind.
FullSelfAdsPanel* SelfAdsMgr::fullPanel() {
  engine::Ref<FullSelfAdsPanel>& slot = isVertical() ? fullSelfAdsPanelV : fullSelfAdsPanelH;
  if (FullSelfAdsPanel* panel = slot.get()) return panel;
  bool vertical = isVertical();
  engine::GameObject* canvas = GetCanvas(vertical ? FullAdsCanvasPathV : FullAdsCanvasPathH);
  FullSelfAdsPanel* panel = GetPanel<FullSelfAdsPanel>(
      canvas, vertical ? FullSelfAdsPanelVertical : FullSelfAdsPanelHorizontal);
  (isVertical() ? fullSelfAdsPanelV : fullSelfAdsPanelH) = panel;
  return panel;
}

void SelfAdsMgr::ShowFullSelfAds(ActionAdState actionAdState, const ConfigAds& configAds,
                                 float refreshTime) {
  // Recorded before the panel is looked up, so the event counts requests, including those that end
  // without a panel.
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowSelfFullAd)});
  FullSelfAdsPanel* panel = fullPanel();
  if (!panel) return;
  panel->ShowFullSelfAd(clickWrapper(SelfAdsEnum::ShowSelfFullAd, std::move(actionAdState)),
                        chooser(configAds), refreshTime);
}

void SelfAdsMgr::ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward,
                                   const ConfigAds& configAds, float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowSelfAdReward)});
  FullSelfAdsPanel* panel = fullPanel();
  if (!panel) return;
  // The reward function goes straight to the panel, which decides when to call it; the manager
  // keeps no copy.
  panel->ShowRewardSelfAd(clickWrapper(SelfAdsEnum::ShowSelfAdReward, std::move(actionAdState)),
                          std::move(reward), chooser(configAds), refreshTime);
}

void SelfAdsMgr::ShowFullCenterSelfAds(ActionAdState actionAdState, const ConfigAds& configAds,
                                       float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowSelfFullCenterAd)});
  // These slots are separate from those of fullPanel(), so the two kinds of full-screen panel do
  // not replace each other even though they load the same canvas template.
  engine::Ref<FullCenterSelfAdsPanel>& slot =
      isVertical() ? fullCenterSelfAdsPanelV : fullCenterSelfAdsPanelH;
  FullCenterSelfAdsPanel* panel = slot.get();
  if (!panel) {
    bool vertical = isVertical();
    // A copy of the full-screen canvas of its own.
    engine::GameObject* canvas = GetCanvas(vertical ? FullAdsCanvasPathV : FullAdsCanvasPathH);
    panel = GetPanel<FullCenterSelfAdsPanel>(canvas, vertical ? FullCenterSelfAdsPanelVertical
                                                              : FullCenterSelfAdsPanelHorizontal);
    (isVertical() ? fullCenterSelfAdsPanelV : fullCenterSelfAdsPanelH) = panel;
  }
  if (!panel) return;
  panel->ShowFullSelfAd(clickWrapper(SelfAdsEnum::ShowSelfFullCenterAd, std::move(actionAdState)),
                        chooser(configAds), refreshTime);
}

SdkSelfAds* SelfAdsMgr::ShowBannerSelfAdCanvas(ActionAdState actionAdState,
                                               SdkSelfAds::BannerPosition position,
                                               SdkSelfAds::BannerSize size,
                                               const ConfigAds& configAds, float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowBannerSelfAdCanvas)});
  engine::Ref<engine::GameObject>& slot = isVertical() ? bannerSelfAdsPanelV : bannerSelfAdsPanelH;
  engine::GameObject* panel = slot.get();
  if (!panel) {
    engine::GameObject* canvas =
        GetCanvas(isVertical() ? BannerSelfAdsCanvasV : BannerSelfAdsCanvasH);
    // Only the panel is remembered, not the widget: each call puts another banner on the same
    // panel, and the caller has to remove the ones it no longer wants through the returned
    // pointer.
    panel = canvas ? canvas->findChild("Panel") : nullptr;
    (isVertical() ? bannerSelfAdsPanelV : bannerSelfAdsPanelH) = panel;
  }
  if (!panel) return nullptr;
  // ShowSelfAdBanner() wraps the callback once more, so one tap records a click under
  // ShowSelfAdBanner, then one under ShowBannerSelfAdCanvas, and then reaches the caller. The show
  // itself is recorded under both words as well.
  return ShowSelfAdBanner(
      clickWrapper(SelfAdsEnum::ShowBannerSelfAdCanvas, std::move(actionAdState)), panel, position,
      size, glm::vec3(1.0f), configAds, refreshTime);
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdBanner(ActionAdState actionAdState, engine::GameObject* parent,
                                         SdkSelfAds::BannerPosition position,
                                         SdkSelfAds::BannerSize size, glm::vec3 scale,
                                         const ConfigAds& configAds, float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowSelfAdBanner)});
  SdkSelfAds* widget = SdkSelfAds::CreateSelfAdBanner(position, size, parent, scale);
  if (!widget) return nullptr;
  widget->Show(
      clickWrapper(SelfAdsEnum::ShowSelfAdBanner, std::move(actionAdState)),
      [](const SelfAdRef& ad) {
        // The game is null when the tap comes before the widget's first pick or when the lists are
        // empty; the tap is still reported, but no store page opens.
        if (ad) SDKMgr::Download(ad->Pacakge);
      },
      refreshTime, chooser(configAds));
  return widget;
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdIcon(AnchorPresets anchorPresets, glm::vec2 position,
                                       engine::GameObject* parent, glm::vec3 scale,
                                       const ConfigAds& configAds, float refreshTime) {
  Analytics::Analytics::Event({selfAdsWord(), ToString(SelfAdsEnum::ShowSelfAdIcon)});
  SdkSelfAds* widget = SdkSelfAds::CreateSelfAdIcon(anchorPresets, position, parent, scale);
  if (!widget) return nullptr;
  // Unlike the banner, the icon takes no state callback from the caller, so its impression goes
  // unrecorded and only clicks make an event.
  widget->Show(
      [](Ad::AdState adState) {
        if (adState == Ad::AdState::OnAdClick)
          Analytics::Analytics::Event(
              {selfAdsWord(), ToString(SelfAdsEnum::ShowSelfAdIcon), ToString(SelfAdsEnum::Click)});
      },
      [](const SelfAdRef& ad) {
        if (ad) SDKMgr::Download(ad->Pacakge);
      },
      refreshTime, chooser(configAds));
  return widget;
}

void SelfAdsMgr::OpenSelfAdMarket() {
  // An empty configuration skips the package list and leaves the choice to the weights. With no
  // games at all nothing opens.
  if (SelfAdRef ad = GetSelfAd(ConfigAds())) Tools::SdkTools::Download(ad->Pacakge);
}

} // namespace ZnSDK::SelfAds
