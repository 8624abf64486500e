#pragma once

#include <string>

// The small enumerations whose member names are the words of analytics event names. The value
// is the member's number; the word is the member's name exactly as written.
namespace ZnSDK {

// First word of every event.
enum class EventType {
  InitSDK = 0,
  AD = 1,
  Firebase = 3,
  SelfAds = 4,
  FireMgr = 5,
  HttpDownload = 6,
  Other = 7
};
// Start-up steps.
enum class InitSDKEnum {
  All = 0,
  InitAppConfig = 1,
  InitSelfAds = 2,
  InitFirebase = 3,
  InitADMgr = 5,
  InitSDKFirst = 6,
  InitOrvnaAds = 7
};
enum class Result { Success = 0, Failed = 1, TimeOut = 2, ConfigFileIsNull = 3 };
// Store actions.
enum class OtherEnum { Download = 0, ShareOther = 1, Rate = 2 };
enum class HttpDownloadEnum { Success = 0, Failed = 1 };
// File steps.
enum class FireMgrEnum { ReadFile = 0, SaveFile = 1 };
// Remote configuration.
enum class FirebaseEnum { FetchData = 0, GetValue = 1, FetchComplete = 2 };
// Self-promotion.
enum class SelfAdsEnum {
  ShowSelfAd = 0,
  ShowMoreSelfAd = 1,
  UpdateRemoteSelfAdsXMLData = 2,
  GetSelfAdsXMLDataVersion = 3,
  ParsingXMLData = 4,
  DownloadRemoteData = 5,
  ShowSelfAdReward = 6,
  ShowSelfFullAd = 7,
  ShowSelfFullCenterAd = 8,
  ShowBannerSelfAdCanvas = 9,
  ShowSelfAdBanner = 10,
  ShowSelfAdIcon = 11,
  Click = 12
};

// The member's name; the number as text for a value that is not a member.
std::string ToString(EventType v);
std::string ToString(InitSDKEnum v);
std::string ToString(Result v);
std::string ToString(OtherEnum v);
std::string ToString(HttpDownloadEnum v);
std::string ToString(FireMgrEnum v);
std::string ToString(FirebaseEnum v);
std::string ToString(SelfAdsEnum v);

} // namespace ZnSDK
