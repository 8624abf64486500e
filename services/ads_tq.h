#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/value.h"
#include "engine/render/texture.h"
#include "engine/scene/sequence.h"

// One entry of the promotion wall: a button of the strip (adtype 0) or a full-screen card
// (adtype 1).
struct GameTq {
  int adtype = 0;
  std::string name;
  // What a click opens; only a link beginning with "http" is opened.
  std::string package;
  std::string img;
  // The local image file; a name that is not a plain file name names no file.
  std::string filename;
  bool bMenuShow = true;
  bool bStoreShow = false;
  bool bPlayShow = true;
  bool bExitShow = false;
  int showinterval = 180;
  int showcount = 2;
  // Shows of this card so far; memory only.
  int hasShowCount = 0;
  engine::TextureRef texture;
};

// The wall: its version, its entries in the order they came and the strip origins by phase,
// in units of the 800-wide reference frame. One per process, in AdsTq::gameTqManager.
class GameTqManager {
public:
  int id = -1;
  std::vector<GameTq> gameTqS;
  glm::vec2 menuShowPos{25, 25};
  glm::vec2 storeShowPos{0, 410};
  glm::vec2 playShowPos{0, 410};
  glm::vec2 exitShowPos{0, 410};

  // One entry per package: the new entry replaces the old one and goes to the end.
  void addGameTq(GameTq entry);
  // Every entry's texture from its image file, scaled by ZnAds' scale; none when unreadable.
  void loadTextures();
};

// The wall server's response envelope.
struct RMD {
  int rc = -1;
  std::string msg;
  engine::Value data;
  void setRc(int v) { rc = v; }
  void setMsg(std::string v) { msg = std::move(v); }
  void setData(engine::Value v) { data = std::move(v); }
};

// The wall client: posts the app's id, language and wall version to the wall server and merges
// a successful answer into the wall, caching it in "Tq.wat". Requests and downloads are bounded
// by the HTTP client's time-out and size cap; a failure of either is logged and changes
// nothing. Main thread only; the request is awaited by a sequence of the wall component.
class AdsTq {
public:
  static constexpr const char* kCacheFile = "Tq.wat";
  static constexpr const char* kSettings = "AdsTq";

  // Where requests go; empty until read from the content's setting "AdsTq" (tests set it).
  static std::string Server;
  static bool bTest;
  static std::string session;
  static int ret;
  static std::shared_ptr<RMD> rmd;
  static std::unique_ptr<GameTqManager> gameTqManager;
  static bool bUpdateImageToBtn;
  static void resetStatics();

  static const std::string& ServerUrl();
  // The request body, as sent.
  static std::string RequestBody();
  engine::Routine getAds();
  static void getAdsRet(const std::string& postRet);
  static std::shared_ptr<RMD> getRMD(const std::string& postRet);
  // Merges a wall XML; false (with the reason logged) on malformed XML or a bad "id", entries
  // read before it staying merged.
  static bool ParseWeaponsXml(const std::string& xml);
  static void Reset2();
};

// File helpers of the wall, without state.
class FileManager {
public:
  // The wall's file, or empty (logged) when the name is not a plain file name.
  static std::string PathForFile(const std::string& filename);
  static bool SaveNativeFile(const std::vector<uint8_t>& bytes, const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
  // Fetches an http or https link into the file; any other link, a failed request or an
  // answer past the size cap leaves the file as it was.
  static engine::Routine DownloadFile(std::string url, std::string filePath);
};
