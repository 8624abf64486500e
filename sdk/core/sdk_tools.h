#pragma once

#include <string>

namespace ZnSDK::Tools {

// Where the kit's files live, and the store actions of the kit on the phone: store page, rate,
// share and the publisher search. Each action logs a line and counts itself with an analytics
// event; failures of the phone are caught and logged, never handed to the caller. Main thread.
class SdkTools {
public:
  // The address at which the web request reads a packaged streaming asset.
  static std::string GetDataFilePath(const std::string& fileName);

  // The writable path of a cache file. Only a plain file name is accepted (no separator, no
  // "." or "..", not empty), so a name that came from a download or from remote configuration
  // can never point outside the cache folder; any other name logs an error and gives "".
  static std::string PathForFile(const std::string& filename);

  // Counts the rate action and opens the in-app review flow (not the store page).
  static void Rate(const std::string& package);
  static void Download(const std::string& package);
  static void ShareOther(const std::string& package);
  // The store's search for the publisher's games.
  static void MoreGame();

  // The store page of `package`; when the store app cannot take it, any app that can.
  static void OpenGooglePlay(const std::string& package);
  // Each returns the phone's error text, empty on success.
  static std::string OpenMarket1(const std::string& package);
  static std::string OpenMarket2(const std::string& package);

  static bool ChecakPacakge(const std::string& pName);

  // "market://details?id=<package>".
  static std::string StoreDetailsLink(const std::string& package);
  // The phone's store app, to which the first try of a store page is restricted.
  static constexpr const char* kStoreAppPackage = "com.phone.store";
  // The store's public web page of an app, used in the share text.
  static constexpr const char* kStoreWebDetails = "https://store.example/apps/details?id=";
};

} // namespace ZnSDK::Tools
