/*
 * Fetches a promotion wall from a server, merges it into one process-wide list and prepares its
 * images. getAds posts the request, and getAdsRet takes the answer through the JSON envelope, the
 * XML parse and the cache file before it asks the ZnAds component to download images. A finished
 * download raises bUpdateImageToBtn, and loadTextures turns the saved files into scaled textures.
 * resetStatics must run first, because it creates the wall object that RequestBody and
 * ParseWeaponsXml dereference.
 */
#include "services/ads_tq.h"

#include <exception>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/json.h"
#include "engine/io/xml_document.h"
#include "engine/net/http_client.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "services/game_zn.h"
#include "services/zn_ads.h"

std::string AdsTq::Server;
bool AdsTq::bTest{};
std::string AdsTq::session;
int AdsTq::ret{};
std::shared_ptr<RMD> AdsTq::rmd;
std::unique_ptr<GameTqManager> AdsTq::gameTqManager;
bool AdsTq::bUpdateImageToBtn{};

namespace {

bool startsWith(const std::string& s, const char* prefix) {
  // Searching backwards from position 0 can match at index 0 alone, so the rest of the string is
  // not scanned.
  return s.rfind(prefix, 0) == 0;
}

// The text form of a JSON value: a string as it is, anything else as JSON.
std::string textOf(const engine::Value& v) {
  if (auto s = v.asString()) return *s;
  return engine::json::write(v);
}

// "true" or "false" in any letter case, spaces around allowed.
std::optional<bool> parseBool(const std::string& text) {
  std::string t = engine::text::toLower(engine::text::trim(text));
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

std::optional<int> parseInt(const std::string& text) {
  return engine::text::parseInt(engine::text::trim(text));
}

// "x,y": the first part sets x, the second y; a part that does not parse ends the element.
void readPosition(const std::string& name, const std::string& text, glm::vec2& pos) {
  auto parts = engine::text::split(text, ',');
  // Parts past the second are ignored. For "30,abc" x becomes 30, y keeps its earlier value and
  // the function returns after logging.
  for (size_t i = 0; i < parts.size() && i < 2; ++i) {
    auto n = parseInt(parts[i]);
    if (!n) {
      engine::log::info("AdsTq: " + name + " \"" + text + "\" is not \"x,y\"");
      return;
    }
    pos[static_cast<int>(i)] = static_cast<float>(*n);
  }
  engine::log::info("AdsTq: " + name + " (" + engine::text::formatFloat(pos.x) + ", " +
                    engine::text::formatFloat(pos.y) + ")");
}

// Starts from the defaults of GameTq, so a missing tag, an unknown tag, or a number or flag that
// does not parse leaves the field as it was. Tag names must match in letter case. When a tag is
// repeated, the last usable value wins.
GameTq readEntry(const engine::XmlNode& ad) {
  GameTq e;
  for (const engine::XmlNode* child : ad.childElements()) {
    const std::string& n = child->name();
    std::string text = child->innerText();
    auto setInt = [&](int& field) {
      if (auto v = parseInt(text)) field = *v;
    };
    auto setBool = [&](bool& field) {
      if (auto v = parseBool(text)) field = *v;
    };
    if (n == "adtype")
      setInt(e.adtype);
    else if (n == "name")
      e.name = text;
    else if (n == "package")
      e.package = text;
    else if (n == "img")
      e.img = text;
    else if (n == "filename")
      e.filename = text;
    else if (n == "MenuShow")
      setBool(e.bMenuShow);
    else if (n == "StoreShow")
      setBool(e.bStoreShow);
    else if (n == "PlayShow")
      setBool(e.bPlayShow);
    else if (n == "ExitShow")
      setBool(e.bExitShow);
    else if (n == "showinterval")
      setInt(e.showinterval);
    else if (n == "showcount")
      setInt(e.showcount);
  }
  return e;
}

} // namespace

void GameTqManager::addGameTq(GameTq entry) {
  // Entries without a package share the empty key and so replace each other. An entry read from
  // XML arrives with no texture and a show count of 0, so replacing one also drops the old image
  // and count.
  std::erase_if(gameTqS, [&](const GameTq& old) { return old.package == entry.package; });
  gameTqS.push_back(std::move(entry));
}

void GameTqManager::loadTextures() {
  for (GameTq& entry : gameTqS) {
    // Each entry gets a fresh texture for the decoder to load into, which also lets go of the one
    // from an earlier call.
    entry.texture = engine::Texture::create(1, 1);
    std::string path = FileManager::PathForFile(entry.filename);
    std::optional<std::vector<uint8_t>> bytes;
    if (!path.empty()) bytes = FileManager::ReadFile(path);
    if (!bytes) {
      engine::log::info("AdsTq: no image for " + entry.package);
      entry.texture.reset();
      continue;
    }
    // Bytes that do not decode leave the 1 x 1 texture, as the wall never checks them.
    engine::ImageCodec::loadInto(*entry.texture, *bytes);
    // The size is cut down to whole pixels: a width of 101 at scale 0.5 becomes 50. The two axes
    // have their own scales, so the proportions of the image can change.
    int w = static_cast<int>(ZnAds::xScale * static_cast<float>(entry.texture->width()));
    int h = static_cast<int>(ZnAds::yScale * static_cast<float>(entry.texture->height()));
    engine::TextureRef scaled = engine::ImageCodec::resizeBilinear(*entry.texture, w, h);
    // Without a scaled copy the entry ends up with no texture rather than one of the wrong size.
    if (!scaled) {
      entry.texture.reset();
      continue;
    }
    entry.texture = scaled;
    engine::log::info("gameTq.texture" + std::to_string(w) + ", " + std::to_string(h));
  }
}

void AdsTq::resetStatics() {
  Server.clear();
  bTest = false;
  session.clear();
  ret = -1;
  rmd.reset();
  gameTqManager = std::make_unique<GameTqManager>();
  bUpdateImageToBtn = false;
}

const std::string& AdsTq::ServerUrl() {
  // A found address is kept for later calls. An empty one is looked up again each time, so the
  // warning repeats with every call.
  if (!Server.empty()) return Server;
  engine::Content* content = engine::World::get().content();
  std::optional<std::string> text;
  if (content) text = content->loadText(kSettings);
  std::optional<engine::Value> settings;
  if (text) settings = engine::json::parse(*text);
  if (settings && settings->isObject()) Server = (*settings)["Server"].stringOr("");
  if (Server.empty()) engine::log::warning("AdsTq: no wall server in the setting \"AdsTq\"");
  return Server;
}

std::string AdsTq::RequestBody() {
  engine::Value body = engine::Value::object();
  body.set("ServerVersion", "1");
  body.set("AppVersion", "1");
  body.set("ApiLevel", "16");
  body.set("PackageName", GameZn::packageName);
  body.set("Language", static_cast<int>(engine::Application::systemLanguage()));
  body.set("Platform", "Android");
  // The id is -1 until a parsed wall supplies one, and it goes out as text, so a fresh wall sends
  // "-1".
  body.set("AdsTqVersion", std::to_string(gameTqManager->id));
  body.set("Test", bTest ? "True" : "False");
  body.set("orientation",
           engine::Screen::width() > engine::Screen::height() ? "landscape" : "portrait");
  return engine::json::write(body);
}

engine::Routine AdsTq::getAds() {
  // The value -1 stands until an answer has been processed, so a missing server address or a
  // failed request leaves it in place.
  ret = -1;
  const std::string& server = ServerUrl();
  if (server.empty()) co_return;
  auto request = engine::World::get().service<engine::HttpClient>().post(server, RequestBody());
  co_await engine::wait::until(request);
  if (!request->ok()) {
    engine::log::info("AdsTq: wall request failed: " + request->error());
    co_return;
  }
  getAdsRet(request->text());
}

// Replaces rmd first and then fills it as far as the text allows, so the result is not null even
// for a bad answer. rc stays -1 when the text is not a JSON object or has no usable "rc". Without
// "msg" the data is not read either: {"rc":0} gives rc 0 with empty data, and getAdsRet then stops
// at its text check.
std::shared_ptr<RMD> AdsTq::getRMD(const std::string& postRet) {
  rmd = std::make_shared<RMD>();
  engine::log::info("AdsTq: " + postRet);
  auto root = engine::json::parse(postRet);
  if (!root || !root->isObject()) return rmd;
  const engine::Value* rc = root->find("rc");
  if (!rc) return rmd;
  // Reading the code through its text form accepts a string such as "0" as well as a number.
  auto code = engine::text::parseInt(textOf(*rc));
  if (!code) return rmd;
  rmd->rc = *code;
  const engine::Value* msg = root->find("msg");
  if (!msg) return rmd;
  rmd->msg = textOf(*msg);
  if (const engine::Value* data = root->find("data")) rmd->data = *data;
  return rmd;
}

// Each step is a gate for the next: rc 0, data that is a text, XML that parses, a written cache
// file, then the downloads. If the cache cannot be written, the downloads are skipped too,
// although the merged entries stay in memory.
void AdsTq::getAdsRet(const std::string& postRet) {
  std::shared_ptr<RMD> answer = getRMD(postRet);
  engine::log::info("AdsTq: rc " + std::to_string(answer->rc) + ", msg " + answer->msg + ", data " +
                    textOf(answer->data));
  ret = answer->rc;
  if (ret != 0) return;
  auto xml = answer->data.asString();
  if (!xml) {
    engine::log::info("AdsTq: the answer's data is not a text");
    return;
  }
  if (!ParseWeaponsXml(*xml)) return;
  std::string cache = FileManager::PathForFile(kCacheFile);
  // The cache receives the XML text exactly as it came, not the merged wall, so entries kept from
  // earlier answers are not in it.
  if (!FileManager::SaveNativeFile(std::vector<uint8_t>(xml->begin(), xml->end()), cache)) return;
  if (ZnAds* wall = ZnAds::znAds.get()) wall->DownloadImg();
}

bool AdsTq::ParseWeaponsXml(const std::string& xml) {
  auto doc = engine::XmlDocument::parse(xml);
  if (!doc) {
    engine::log::info("AdsTq: the wall is not XML");
    return false;
  }
  const engine::XmlNode* game = doc->root().firstChild("game");
  if (!game) {
    engine::log::info("AdsTq: the wall has no \"game\" root");
    return false;
  }
  // Changes go straight into the live wall in document order, so positions read before a bad id
  // stay changed as well. A wall without an "id" element is accepted and keeps the previous id.
  GameTqManager& wall = *gameTqManager;
  for (const engine::XmlNode* child : game->childElements()) {
    const std::string& n = child->name();
    std::string text = child->innerText();
    if (n == "id") {
      auto id = parseInt(text);
      if (!id) {
        engine::log::info("AdsTq: bad wall id \"" + text + "\"");
        return false;
      }
      wall.id = *id;
    } else if (n == "admobbannerid" || n == "admobfullid" || n == "orvanid" ||
               n == "chartboostappid" || n == "chartboostappsign") {
      engine::log::info("AdsTq: " + n + " " + text);
    } else if (n == "MenuShowPos") {
      readPosition(n, text, wall.menuShowPos);
    } else if (n == "StoreShowPos") {
      readPosition(n, text, wall.storeShowPos);
    } else if (n == "PlayShowPos") {
      readPosition(n, text, wall.playShowPos);
    } else if (n == "ExitShowPos") {
      readPosition(n, text, wall.exitShowPos);
    } else if (n == "ads") {
      // Merging one by one means that, of two ads with the same package in one answer, the later
      // one remains.
      for (const engine::XmlNode* ad : child->childrenNamed("ad")) wall.addGameTq(readEntry(*ad));
    }
  }
  return true;
}

// Forgets the last answer but keeps the wall, the server address and the image flag.
void AdsTq::Reset2() {
  ret = -1;
  rmd.reset();
}

std::string FileManager::PathForFile(const std::string& filename) {
  // The empty result is the signal that SaveNativeFile, ReadFile and DownloadFile test for, so a
  // refused name leads to no file access in them.
  if (!engine::Files::isPlainFileName(filename)) {
    engine::log::warning("FileManager: \"" + filename + "\" is not a plain file name");
    return {};
  }
  auto parentOf = [](const std::string& path) {
    auto cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
  };
  using engine::Application::Platform;
  switch (engine::Application::platform()) {
  case Platform::Android:
    // The file goes beside the data folder, not into it: with "/a/b/files" the result lies in
    // "/a/b".
    return engine::Files::join(parentOf(engine::AppFolders::persistentDataPath()), filename);
  case Platform::IPhone: {
    std::string p = engine::AppFolders::persistentDataPath();
    // For "/a/b/cdef" dropping five characters leaves "/a/b", its parent is "/a", and the file
    // lands in "/a/Documents". The size check keeps the unsigned subtraction from wrapping on a
    // short path.
    p = p.size() > 5 ? p.substr(0, p.size() - 5) : std::string();
    return engine::Files::join(engine::Files::join(parentOf(p), "Documents"), filename);
  }
  default:
    return engine::Files::join(parentOf(engine::AppFolders::dataPath()), filename);
  }
}

bool FileManager::SaveNativeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (path.empty()) return false;
  return engine::Files::writeAllBytes(path, bytes);
}

// A missing file and an empty path both give nullopt, which loadTextures treats as an entry
// without an image.
std::optional<std::vector<uint8_t>> FileManager::ReadFile(const std::string& path) {
  engine::log::info("ReadFile");
  if (path.empty() || !engine::Files::exists(path)) return std::nullopt;
  return engine::Files::readAllBytes(path);
}

// Both strings are taken by value because the routine outlives the call that started it and needs
// them after the wait.
engine::Routine FileManager::DownloadFile(std::string url, std::string filePath) {
  if (filePath.empty()) co_return; // the name was refused and logged
  if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
    engine::log::warning("FileManager: refused image link \"" + url + "\": not http or https");
    co_return;
  }
  auto request = engine::World::get().service<engine::HttpClient>().get(url);
  co_await engine::wait::until(request);
  if (!request->ok()) {
    engine::log::info("FileManager: download of " + url + " failed: " + request->error());
    co_return;
  }
  if (!SaveNativeFile(request->bytes(), filePath)) co_return;
  // Raised after the file has been written, so code that sees the flag finds the new image on
  // disk.
  AdsTq::bUpdateImageToBtn = true;
}
