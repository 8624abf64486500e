#include "sdk/selfads/self_ads_mgr.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ZnSDK::SelfAds {

namespace {

engine::Ref<SelfAdsMgr> m_Instance;

} // namespace

void SelfAdsMgr::describe(engine::ClassBuilder<SelfAdsMgr>&) {}

void SelfAdsMgr::resetStatics() {
  m_Instance.reset();
}

SelfAdsMgr* SelfAdsMgr::Instance() {
  if (auto* existing = m_Instance.get()) return existing;
  engine::World& world = engine::World::get();
  if (auto* found = world.findFirst<SelfAdsMgr>()) {
    m_Instance = found;
    return found;
  }
  engine::GameObject* host = world.createObject("SelfAdsMgr");
  world.keepAcrossLoads(host);
  m_Instance = host->add<SelfAdsMgr>();
  return m_Instance.get();
}

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>&) {}

void SelfAdsMgr::onDestroy() {
  if (m_Instance.get() == this) m_Instance.reset();
}

} // namespace ZnSDK::SelfAds
