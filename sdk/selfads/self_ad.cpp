/*
 * Turns the XML list of games into SelfAd records and finds the pictures for a record.
 * GamesConfig::Parse() loads the text, walks the games and their fields through the helpers below
 * and hands over finished records. Errors travel as a thrown Failure, which Parse() and
 * ReadVersion() catch and give back to their caller. Sprites come from the package or from the
 * download cache, as IsRemote decides, and are not kept here.
 */
#include "sdk/selfads/self_ad.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/xml_document.h"
#include "engine/platform/image_codec.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_sprite.h"
#include "sdk/core/file_mgr.h"
#include "sdk/core/sdk_tools.h"

namespace ZnSDK::SelfAds {

namespace {

// A remote picture is decoded into a texture that starts at this size, so an undecodable file
// still gives a (blank) sprite.
constexpr int kBlankSpriteSize = 10;

std::shared_ptr<const engine::UiSprite> packagedSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string path = std::string(SelfAd::ImagePath) + name;
  engine::TextureRef texture = engine::Texture::load(path);
  if (!texture) return nullptr;
  return engine::UiSprite::create(texture, glm::vec2(0.5f), name);
}

// A refused name or a missing file gives null, which makes GetSprite() fall back to the default
// picture. A file that cannot be read or decoded still gives the blank sprite, so no fallback
// happens then.
std::shared_ptr<const engine::UiSprite> cachedSprite(const std::string& fileName) {
  std::string path = Tools::SdkTools::PathForFile(fileName);
  Tools::FileMgr files;
  if (path.empty() || !files.Exists(path)) return nullptr;
  std::optional<Tools::FileMgr::Bytes> bytes = files.ReadFile(path);
  auto texture = std::make_shared<engine::Texture>(kBlankSpriteSize, kBlankSpriteSize, fileName);
  if (bytes) engine::ImageCodec::loadInto(*texture, *bytes);
  return engine::UiSprite::create(texture, glm::vec2(0.0f), fileName);
}

float parseWeight(const std::string& text) {
  // Leading and trailing blanks are allowed, anything else beyond the number is not.
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtof() sets errno on a range error but does not clear it on success, so an old ERANGE would
  // fail a good number.
  errno = 0;
  float value = std::strtof(begin, &end);
  while (end && *end != '\0' && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
    ++end;
  // Empty text leaves end at begin. " 2.5 " gives 2.5, while "2.5kg" stops at the k and fails, as
  // does a value outside the range of float.
  if (end == begin || !end || *end != '\0' || errno == ERANGE)
    GamesConfig::Fail("FormatError", "Weight is not a number: \"" + text + "\"");
  return value;
}

// Unknown element names are ignored, a repeated one overwrites the earlier value, and a missing
// one leaves the default. The list has to spell "Pacakge" exactly as here.
void setField(SelfAd& ad, const engine::XmlNode& field) {
  const std::string& name = field.name();
  if (name == "Name")
    ad.Name = field.innerText();
  else if (name == "Pacakge")
    ad.Pacakge = field.innerText();
  else if (name == "Icon")
    ad.Icon = field.innerText();
  else if (name == "IconURL")
    ad.IconURL = field.innerText();
  else if (name == "Image")
    ad.Image = field.innerText();
  else if (name == "ImageURL")
    ad.ImageURL = field.innerText();
  else if (name == "Weight")
    ad.Weight = parseWeight(field.innerText());
}

engine::XmlDocument load(const std::string& text) {
  std::optional<engine::XmlDocument> doc = engine::XmlDocument::parse(text);
  if (!doc) GamesConfig::Fail("XmlError", "the list is not well-formed XML");
  return std::move(*doc);
}

void requireElement(const engine::XmlNode& node, const char* where) {
  if (!node.isElement())
    GamesConfig::Fail("InvalidNode", std::string("a node under ") + where + " is not an element");
}

} // namespace

std::shared_ptr<const engine::UiSprite>
SelfAd::GetSprite(bool isRemote, const std::string& fileName, const std::string& defaultFileName) {
  std::shared_ptr<const engine::UiSprite> sprite =
      isRemote ? cachedSprite(fileName) : packagedSprite(fileName);
  if (!sprite) sprite = packagedSprite(defaultFileName);
  return sprite;
}

std::shared_ptr<const engine::UiSprite> SelfAd::GetSpriteIcon() const {
  return GetSprite(IsRemote, Icon, DefaultIcon);
}

std::shared_ptr<const engine::UiSprite>
SelfAd::GetSpriteImage(const std::string& defaultImage) const {
  return GetSprite(IsRemote, Image, defaultImage);
}

void GamesConfig::Fail(const std::string& kind, const std::string& message) {
  throw Failure{kind, "SelfAds." + kind, message};
}

std::optional<GamesConfig::Failure> GamesConfig::Parse(const std::optional<std::string>& xmlData,
                                                       const std::function<void(SelfAdRef)>& add,
                                                       const std::function<void()>& complete) {
  if (!xmlData) return std::nullopt;
  try {
    engine::XmlDocument doc = load(*xmlData);
    const engine::XmlNode* games = doc.selectFirst(GamesPath);
    if (!games) Fail("MissingNode", std::string("no ") + GamesPath);
    for (const engine::XmlNode& game : games->children()) {
      requireElement(game, "Games");
      auto ad = std::make_shared<SelfAd>();
      for (const engine::XmlNode& field : game.children()) {
        requireElement(field, "a game");
        setField(*ad, field);
      }
      // Handed over only once its fields are all read, so a bad field leaves no half-filled record
      // with the caller. A Failure thrown by add is caught below like one of the parser's own.
      if (add) add(ad);
    }
  } catch (const Failure& failure) {
    return failure;
  }
  // Outside the try: a Failure thrown by complete is not turned into a result, so complete has to
  // handle its own. It runs for a list without games too.
  if (complete) complete();
  return std::nullopt;
}

int GamesConfig::ReadVersion(const std::string& xmlData, std::optional<Failure>& failure) {
  try {
    engine::XmlDocument doc = load(xmlData);
    const engine::XmlNode* node = doc.selectFirst(VersionPath);
    if (!node) Fail("MissingNode", std::string("no ") + VersionPath);
    std::string text = node->innerText();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, but " 12", "+12" and "12a" fail, since
    // from_chars() skips no blanks and takes no plus sign.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
      Fail("FormatError", "Version is not an integer: \"" + text + "\"");
    return value;
  } catch (const Failure& f) {
    failure = f;
    // The text could itself hold -1, so a caller tells a failure by the out parameter, which
    // success leaves untouched.
    return -1;
  }
}

} // namespace ZnSDK::SelfAds
