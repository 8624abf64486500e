#pragma once

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads_tq.h"

// Puts the promotion wall on screen: at start it loads the cached wall, asks the wall server for
// a fresh one and scales its default images; each drawing pass then draws the strip of image
// buttons of the current wall phase and, from time to time, the full-screen card. Clicks open
// an entry's link when it is one. Main thread only.
class ZnAds : public engine::Component {
public:
  static constexpr float kReferenceWidth = 800;

  static engine::Ref<ZnAds> znAds;
  static std::unique_ptr<AdsTq> adsTq;
  static float xScale;
  static float yScale;
  static void resetStatics();

  engine::TextureRef gameImg;
  engine::TextureRef gameImgTmp;
  engine::TextureRef gameClose;
  engine::TextureRef gameCloseTmp;
  float startx = 20;
  float starty = 10;
  float space = 10;
  bool bSwitchPage = true;
  float preShowTime = 0;
  bool bShowFullAds = false;

  // Logs what the wall lacks; the wall works without it.
  void CheckZn();
  void ShowAdsBtn(GameTq& entry);
  void ShowAdsFullads(GameTq& entry);
  void DownloadImg();
  void DownloadImg(const GameTq& entry);

  void start() override;
  void onDrawPass() override;
  static void describe(engine::ClassBuilder<ZnAds>& c);

private:
  static void openLink(const std::string& package);
};
