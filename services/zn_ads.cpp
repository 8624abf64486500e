/*
 * Lays out and draws the promotion entries anew in every drawing pass, testing for clicks as it
 * goes. start() fixes the scale before anything is sized by it, then onDrawPass() picks position
 * and visibility from the wall phase and hands entries to the button or card method. Those two
 * share state: onDrawPass() opens the card, ShowAdsFullads() closes it.
 */
#include "services/zn_ads.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "services/game_interface.h"
#include "services/game_zn.h"

engine::Ref<ZnAds> ZnAds::znAds;
std::unique_ptr<AdsTq> ZnAds::adsTq;
float ZnAds::xScale{};
float ZnAds::yScale{};

namespace {

float now() {
  return static_cast<float>(engine::World::get().clock().time());
}

// A missing image gives null, which the drawing methods check for. Sizes are cut to whole pixels:
// at scale 1.25, 45 by 46 becomes 56 by 57.
engine::TextureRef scaledCopy(const engine::TextureRef& image, float w, float h) {
  if (!image) return nullptr;
  return engine::ImageCodec::resizeBilinear(*image, static_cast<int>(w * ZnAds::xScale),
                                            static_cast<int>(h * ZnAds::yScale));
}

float widthOf(const engine::Texture& t) {
  return static_cast<float>(t.width());
}

float heightOf(const engine::Texture& t) {
  return static_cast<float>(t.height());
}

} // namespace

// Must run before start(), which dereferences adsTq; until then that pointer is empty and both
// scales are zero.
void ZnAds::resetStatics() {
  znAds.reset();
  adsTq = std::make_unique<AdsTq>();
  xScale = 1;
  yScale = 1;
}

void ZnAds::describe(engine::ClassBuilder<ZnAds>& c) {
  c.field("gameImg", &ZnAds::gameImg).field("gameClose", &ZnAds::gameClose);
}

void ZnAds::CheckZn() {
  if (GameZn::packageName == "test") engine::log::error("Package Name Not Set");
  if (!GameInterface::gameInterface) engine::log::error("GameInterface Not Set");
}

void ZnAds::start() {
  CheckZn();
  xScale = static_cast<float>(engine::Screen::width()) / kReferenceWidth;
  // The height is not used: the wall keeps the reference frame's proportions.
  yScale = xScale;
  znAds = this;
  std::string cache = FileManager::PathForFile(AdsTq::kCacheFile);
  // The cached wall is read before the request is started, so there can be something to draw while
  // the answer is pending. Textures are loaded only if the cached text parses.
  if (auto bytes = FileManager::ReadFile(cache)) {
    if (AdsTq::ParseWeaponsXml(std::string(bytes->begin(), bytes->end())))
      AdsTq::gameTqManager->loadTextures();
  } else {
    engine::log::info("ZnAds: no cached wall at " + cache);
  }
  engine::start(*this, adsTq->getAds());
  gameImgTmp = scaledCopy(gameImg, 60, 60);
  gameCloseTmp = scaledCopy(gameClose, 45, 46);
}

void ZnAds::DownloadImg() {
  for (const GameTq& entry : AdsTq::gameTqManager->gameTqS) DownloadImg(entry);
}

void ZnAds::DownloadImg(const GameTq& entry) {
  engine::start(*this,
                FileManager::DownloadFile(entry.img, FileManager::PathForFile(entry.filename)));
}

void ZnAds::openLink(const std::string& package) {
  // Tests for the prefix only, so "https" passes too; any other text makes the click do nothing.
  if (package.rfind("http", 0) == 0) engine::Application::openUrl(package);
}

void ZnAds::onDrawPass() {
  GameTqManager& wall = *AdsTq::gameTqManager;
  if (AdsTq::bUpdateImageToBtn) {
    wall.loadTextures();
    AdsTq::bUpdateImageToBtn = false;
  }
  GameStateZn phase = GameZn::gameState;
  // The store position and flag are the defaults, which NONE and MORE keep.
  glm::vec2 origin = wall.storeShowPos;
  bool GameTq::*shown = &GameTq::bStoreShow;
  switch (phase) {
  case GameStateZn::MENU:
    origin = wall.menuShowPos;
    shown = &GameTq::bMenuShow;
    break;
  case GameStateZn::EXIT:
    origin = wall.exitShowPos;
    shown = &GameTq::bExitShow;
    break;
  case GameStateZn::PAUSE:
  case GameStateZn::GAMEPLAY:
  case GameStateZn::GAMEOVER:
    origin = wall.playShowPos;
    shown = &GameTq::bPlayShow;
    break;
  case GameStateZn::NONE:
  case GameStateZn::MORE:
    break;
  }
  // Restarts the strip at its origin in each pass, since ShowAdsBtn() moves startx along.
  startx = origin.x * xScale;
  starty = origin.y * yScale;
  space = 5 * xScale;
  for (GameTq& entry : wall.gameTqS) {
    if (entry.adtype == 1) {
      if (phase == GameStateZn::GAMEPLAY || !entry.texture) continue;
      float t = now();
      // The first card need not wait. With a showinterval of 30 and a card closed at 100, the next
      // opens only after 130, and only while this entry's count is below showcount.
      if (bSwitchPage && (preShowTime == 0 || t - preShowTime > entry.showinterval) &&
          entry.hasShowCount < entry.showcount) {
        bShowFullAds = true;
        bSwitchPage = false;
        preShowTime = t;
        ++entry.hasShowCount;
      }
      // The flag outlasts the pass: an open card is skipped during GAMEPLAY and comes back
      // afterwards.
      if (bShowFullAds) ShowAdsFullads(entry);
    } else if (entry.adtype == 0) {
      if (entry.*shown) ShowAdsBtn(entry);
    }
  }
}

void ZnAds::ShowAdsBtn(GameTq& entry) {
  const engine::Texture* image = entry.texture ? entry.texture.get() : gameImgTmp.get();
  if (!image) return; // no default image in the scene either
  engine::gui::Rect rect{startx, starty, widthOf(*image), heightOf(*image)};
  if (engine::gui::button(rect, std::string())) openLink(entry.package);
  engine::gui::drawTexture(rect, image);
  // At scale 2, a button at 40 that is 120 wide puts the next one at 40 + 120 + 10 = 170.
  startx += widthOf(*image) + space;
}

void ZnAds::ShowAdsFullads(GameTq& entry) {
  const engine::Texture* image = entry.texture ? entry.texture.get() : gameImgTmp.get();
  if (!image) return;
  float w = widthOf(*image);
  float h = heightOf(*image);
  engine::gui::Rect card{(static_cast<float>(engine::Screen::width()) - w) / 2,
                         (static_cast<float>(engine::Screen::height()) - h) / 2, w, h};
  const engine::Texture* closeImage = gameCloseTmp.get();
  float cw = closeImage ? widthOf(*closeImage) : 0;
  float ch = closeImage ? heightOf(*closeImage) : 0;
  // Aligns the close image with the card's right edge: a card at x 400, 800 wide, with a 90 wide
  // image puts it at 1110.
  engine::gui::Rect close{card.x + w - cw, card.y, cw, ch};
  bool closed = false;
  // Tested before the card because its area lies within the card's; the closed flag keeps the same
  // click from also opening the link.
  if (closeImage && engine::gui::button(close, std::string())) {
    // Restarts the wait at closing time, so the time a card stays open does not count towards the
    // interval.
    preShowTime = now();
    bShowFullAds = false;
    bSwitchPage = true;
    closed = true;
  }
  if (!closed && engine::gui::button(card, std::string())) openLink(entry.package);
  engine::gui::drawTexture(card, image);
  if (closeImage) engine::gui::drawTexture(close, closeImage);
}
