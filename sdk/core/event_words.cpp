/*
 * Turns enum members into the words that event names are joined from, such as FireMgr, ReadFile
 * and Failed in "FireMgr_ReadFile_Failed". Eight overloads each hold a constant table of numbers
 * and words and pass it to one shared search. The argument's type picks the table, so the number 1
 * reads "Failed" as a Result but "ShareOther" as an OtherEnum. Changing a word here changes the
 * event names that are sent.
 */
#include "sdk/core/event_words.h"

#include <array>
#include <string_view>
#include <utility>

namespace ZnSDK {

namespace {

// Searches by number, not by row position, because the tables may have gaps. N is deduced from the
// table, so one template serves every length. A number without a row becomes its digits, never an
// empty word.
template <class E, size_t N>
std::string lookup(E v, const std::array<std::pair<int, std::string_view>, N>& names) {
  int n = static_cast<int>(v);
  for (auto& [value, name] : names)
    if (value == n) return std::string(name);
  return std::to_string(n);
}

} // namespace

std::string ToString(EventType v) {
  // The numbers skip 2, so Firebase is the third row but has the value 3, and a cast value of 2
  // comes back as "2".
  static constexpr std::array<std::pair<int, std::string_view>, 7> k{{{0, "InitSDK"},
                                                                      {1, "AD"},
                                                                      {3, "Firebase"},
                                                                      {4, "SelfAds"},
                                                                      {5, "FireMgr"},
                                                                      {6, "HttpDownload"},
                                                                      {7, "Other"}}};
  return lookup(v, k);
}

std::string ToString(InitSDKEnum v) {
  static constexpr std::array<std::pair<int, std::string_view>, 7> k{{{0, "All"},
                                                                      {1, "InitAppConfig"},
                                                                      {2, "InitSelfAds"},
                                                                      {3, "InitFirebase"},
                                                                      {5, "InitADMgr"},
                                                                      {6, "InitSDKFirst"},
                                                                      {7, "InitOrvnaAds"}}};
  return lookup(v, k);
}

std::string ToString(Result v) {
  static constexpr std::array<std::pair<int, std::string_view>, 4> k{
      {{0, "Success"}, {1, "Failed"}, {2, "TimeOut"}, {3, "ConfigFileIsNull"}}};
  return lookup(v, k);
}

std::string ToString(OtherEnum v) {
  static constexpr std::array<std::pair<int, std::string_view>, 3> k{
      {{0, "Download"}, {1, "ShareOther"}, {2, "Rate"}}};
  return lookup(v, k);
}

std::string ToString(HttpDownloadEnum v) {
  static constexpr std::array<std::pair<int, std::string_view>, 2> k{
      {{0, "Success"}, {1, "Failed"}}};
  return lookup(v, k);
}

std::string ToString(FireMgrEnum v) {
  static constexpr std::array<std::pair<int, std::string_view>, 2> k{
      {{0, "ReadFile"}, {1, "SaveFile"}}};
  return lookup(v, k);
}

std::string ToString(FirebaseEnum v) {
  static constexpr std::array<std::pair<int, std::string_view>, 3> k{
      {{0, "FetchData"}, {1, "GetValue"}, {2, "FetchComplete"}}};
  return lookup(v, k);
}

std::string ToString(SelfAdsEnum v) {
  // The size must grow with the rows: one row too many does not compile, and one too few leaves a
  // {0, ""} entry at the end, which the real row for 0 hides because the first match wins.
  static constexpr std::array<std::pair<int, std::string_view>, 13> k{
      {{0, "ShowSelfAd"},
       {1, "ShowMoreSelfAd"},
       {2, "UpdateRemoteSelfAdsXMLData"},
       {3, "GetSelfAdsXMLDataVersion"},
       {4, "ParsingXMLData"},
       {5, "DownloadRemoteData"},
       {6, "ShowSelfAdReward"},
       {7, "ShowSelfFullAd"},
       {8, "ShowSelfFullCenterAd"},
       {9, "ShowBannerSelfAdCanvas"},
       {10, "ShowSelfAdBanner"},
       {11, "ShowSelfAdIcon"},
       {12, "Click"}}};
  return lookup(v, k);
}

} // namespace ZnSDK
