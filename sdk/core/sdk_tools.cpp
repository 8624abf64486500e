/*
 * Builds platform file paths and carries out the store, rating and sharing requests. Store pages
 * and sharing are Android intents put together through PhoneCalls, which turns a failure into
 * text: openStorePage returns it, OpenGooglePlay uses it to decide on a second attempt, and
 * ShareOther logs it. An empty string means success throughout.
 */
#include "sdk/core/sdk_tools.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/review.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Tools {

namespace {

// A chain of calls through the phone bridge that stops at the first error the phone raises.
class PhoneCalls {
public:
  engine::AndroidValue getStatic(const std::string& cls, const std::string& field) {
    // After an error the bridge is not called again; a default result goes through take instead.
    // Callers can therefore write a whole sequence without checks and look at the error once at
    // the end.
    return take(ok() ? m_bridge.getStatic(cls, field) : engine::AndroidResult{});
  }
  engine::AndroidValue callStatic(const std::string& cls, const std::string& method,
                                  const std::vector<engine::AndroidValue>& args) {
    return take(ok() ? m_bridge.callStatic(cls, method, args) : engine::AndroidResult{});
  }
  engine::AndroidValue construct(const std::string& cls) {
    return take(ok() ? m_bridge.construct(cls) : engine::AndroidResult{});
  }
  engine::AndroidValue call(const engine::AndroidValue& object, const std::string& method,
                            const std::vector<engine::AndroidValue>& args) {
    return take(ok() ? m_bridge.call(object, method, args) : engine::AndroidResult{});
  }
  void startActivity(const engine::AndroidValue& intent) {
    // The activity is fetched before call runs its own check, so a failure to get it also stops
    // the launch.
    call(getStatic(engine::AndroidBridge::kPlayerClass, "currentActivity"), "startActivity",
         {intent});
  }
  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

private:
  engine::AndroidValue take(engine::AndroidResult r) {
    // Only the first error is kept, as it is the one that stopped the chain. An error without text
    // gets a substitute, because ok() judges by m_error being empty and the chain would otherwise
    // carry on.
    if (!r.ok && m_error.empty()) m_error = r.error.empty() ? "phone call failed" : r.error;
    return r.value;
  }
  engine::AndroidBridge& m_bridge = engine::World::get().service<engine::AndroidBridge>();
  std::string m_error;
};

constexpr const char* kIntent = engine::AndroidBridge::kIntentClass;

// Returns the first phone error, or an empty string when every call went through.
std::string openStorePage(const std::string& package, bool restrictToStoreApp) {
  PhoneCalls phone;
  auto intent = phone.construct(kIntent);
  phone.call(intent, "setAction", {phone.getStatic(kIntent, "ACTION_VIEW")});
  auto uri = phone.callStatic(engine::AndroidBridge::kUriClass, "parse",
                              {engine::AndroidValue::of(SdkTools::StoreDetailsLink(package))});
  phone.call(intent, "setData", {uri});
  // Naming the store app keeps other apps from taking the link, but the launch fails if that app
  // is absent. Without it, any app that handles market links may open the page.
  if (restrictToStoreApp)
    phone.call(intent, "setPackage", {engine::AndroidValue::of(SdkTools::kStoreAppPackage)});
  phone.startActivity(intent);
  return phone.error();
}

// For example, "/a/b" gives "/a" and "/a/b/" gives "/a/b". A path with no slash, or with its only
// slash in front, gives an empty string.
std::string cutBeforeLastSlash(const std::string& path) {
  auto at = path.find_last_of('/');
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

} // namespace

std::string SdkTools::GetDataFilePath(const std::string& fileName) {
  using engine::Application::Platform;
  switch (engine::Application::platform()) {
  case Platform::Android:
    return "jar:file://" + engine::AppFolders::dataPath() + "!/assets/" + fileName;
  case Platform::IPhone:
  case Platform::DesktopEditor:
    return "file://" + engine::AppFolders::streamingAssetsPath() + "/" + fileName;
  default:
    return engine::AppFolders::streamingAssetsPath() + "/" + fileName;
  }
}

std::string SdkTools::PathForFile(const std::string& filename) {
  // Names that are not plain file names are refused before any joining, and the caller gets an
  // empty path that it must check for.
  if (!engine::Files::isPlainFileName(filename)) {
    engine::log::error("FileMgr: PathForFile refused the name \"" + filename + "\"");
    return {};
  }
  using engine::Application::Platform;
  switch (engine::Application::platform()) {
  case Platform::IPhone: {
    std::string data = engine::AppFolders::persistentDataPath();
    // Cutting five characters and then the last path part leads to the parent folder:
    // "/a/App/Documents" becomes "/a/App/Docu", then "/a/App", to which "Documents" and the name
    // are joined. A path of five characters or fewer counts as empty.
    data = data.size() > 5 ? data.substr(0, data.size() - 5) : std::string();
    return engine::Files::join(engine::Files::join(cutBeforeLastSlash(data), "Documents"),
                               filename);
  }
  case Platform::Android:
    // The file goes beside the persistent data folder, not in it: "/s/pkg/files" leads to
    // "/s/pkg".
    return engine::Files::join(cutBeforeLastSlash(engine::AppFolders::persistentDataPath()),
                               filename);
  default:
    return engine::Files::join(cutBeforeLastSlash(engine::AppFolders::dataPath()), filename);
  }
}

void SdkTools::Rate(const std::string& package) {
  engine::log::info("Rate: " + package);
  Analytics::Analytics::Event({ToString(EventType::Other), ToString(OtherEnum::Rate), package});
  // The package is used only for the log and the event; the review call does not receive it.
  Review::ShowReview();
}

void SdkTools::Download(const std::string& package) {
  engine::log::info("Download: " + package);
  // Sent before the store is opened, so the event counts requests, not pages that really opened.
  Analytics::Analytics::Event({ToString(EventType::Other), ToString(OtherEnum::Download), package});
  OpenGooglePlay(package);
}

void SdkTools::ShareOther(const std::string& package) {
  engine::log::info("ShareOther:" + package);
  Analytics::Analytics::Event(
      {ToString(EventType::Other), ToString(OtherEnum::ShareOther), package});
  // The product name is that of the running app, while the link uses the package argument. The two
  // agree when the caller passes its own identifier, as SDKMgr::ShareOther does.
  std::string product = engine::Application::productName();
  PhoneCalls phone;
  auto intent = phone.construct(kIntent);
  phone.call(intent, "setAction", {phone.getStatic(kIntent, "ACTION_SEND")});
  phone.call(intent, "setType", {engine::AndroidValue::of("text/plain")});
  phone.call(intent, "putExtra",
             {phone.getStatic(kIntent, "EXTRA_SUBJECT"), engine::AndroidValue::of(product)});
  phone.call(intent, "putExtra",
             {phone.getStatic(kIntent, "EXTRA_TEXT"),
              engine::AndroidValue::of(product + " Great Game. Download Url " + kStoreWebDetails +
                                       package)});
  phone.call(intent, "setFlags", {phone.getStatic(kIntent, "FLAG_ACTIVITY_NEW_TASK")});
  auto chooser =
      phone.callStatic(kIntent, "createChooser", {intent, engine::AndroidValue::of("Share Games")});
  phone.startActivity(chooser);
  // One check covers the whole sequence above, since every step after the first failure was
  // skipped.
  if (!phone.ok()) engine::log::error(phone.error());
}

void SdkTools::MoreGame() {
  engine::Application::openUrl("market://search?q=pub:" +
                               Config::SDKConfig::Instance().PublishName());
}

void SdkTools::OpenGooglePlay(const std::string& package) {
  // The store app is tried first, and the unrestricted page only if that fails. The first error is
  // logged even when the second attempt works, so that log line alone does not mean no page
  // opened.
  std::string error = OpenMarket1(package);
  if (error.empty()) return;
  engine::log::error(error);
  // A failure of the unrestricted page is caught too: the phone's error never reaches the game.
  std::string second = OpenMarket2(package);
  if (!second.empty()) engine::log::error(second);
}

std::string SdkTools::OpenMarket1(const std::string& package) {
  return openStorePage(package, true);
}

std::string SdkTools::OpenMarket2(const std::string& package) {
  return openStorePage(package, false);
}

bool SdkTools::ChecakPacakge(const std::string&) {
  return true;
}

std::string SdkTools::StoreDetailsLink(const std::string& package) {
  return "market://details?id=" + package;
}

} // namespace ZnSDK::Tools
