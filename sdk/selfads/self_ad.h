#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class UiSprite;
} // namespace engine

namespace ZnSDK::SelfAds {

// One promoted game of the maker. Made only by the list parser and owned by the manager's lists;
// panels and widgets hold a shared handle to the record they show. Main thread only.
class SelfAd {
public:
  static constexpr const char* DefaultIcon = "DefaultIcon";
  static constexpr const char* DefaultImage1 = "DefaultImage1";
  static constexpr const char* DefaultImage2 = "DefaultImage2";
  static constexpr const char* ImagePath = "SelfAds/Image/";

  int Id = 0;
  std::string Name;
  std::string Pacakge;
  std::string Icon;
  std::string IconURL;
  std::string Image;
  std::string ImageURL;
  float Weight = 0.0f;
  float WeightStart = 0.0f;
  float WeightEnd = 0.0f;
  bool IsRemote = false;

  // A remote picture is decoded from its cache file, a local one is the packaged sprite under
  // ImagePath; either falls back to the packaged `defaultFileName`. Null when none exists.
  static std::shared_ptr<const engine::UiSprite>
  GetSprite(bool isRemote, const std::string& fileName, const std::string& defaultFileName);
  std::shared_ptr<const engine::UiSprite> GetSpriteIcon() const;
  std::shared_ptr<const engine::UiSprite> GetSpriteImage(const std::string& defaultImage) const;
  bool IsInWeight(float weight) const { return WeightStart <= weight && weight < WeightEnd; }
};

using SelfAdRef = std::shared_ptr<SelfAd>;

// The XML list of promoted games: GamesConfig/Version and GamesConfig/Games with one element per
// game. Plain functions over text; no state.
class GamesConfig {
public:
  static constexpr const char* VersionPath = "GamesConfig/Version";
  static constexpr const char* GamesPath = "GamesConfig/Games";

  // Why a parse stopped: `typeName` is the short kind ("FormatError"), `qualifiedName` the kind
  // with its area ("SelfAds.FormatError").
  struct Failure {
    std::string typeName;
    std::string qualifiedName;
    std::string message;
  };

  // Each game in document order goes to `add`; `complete` runs after the last. A failure stops
  // the parse where it happens and is returned; games already added stay where `add` put them.
  // No text does nothing.
  static std::optional<Failure> Parse(const std::optional<std::string>& xmlData,
                                      const std::function<void(SelfAdRef)>& add,
                                      const std::function<void()>& complete);
  // The integer under GamesConfig/Version, or the failure.
  static int ReadVersion(const std::string& xmlData, std::optional<Failure>& failure);
  // Throws a Failure from inside an add action, as a missing package does.
  [[noreturn]] static void Fail(const std::string& kind, const std::string& message);
};

} // namespace ZnSDK::SelfAds
