/*
 * Covers the screen during a wait and calls back when the wait runs out. Show creates the single
 * overlay or reuses it and restarts the countdown; update counts timeIndex down through zero,
 * where the tips appear, to below -2, where the time-out action runs. Hide ends the wait early
 * without running the action, and ClickHide lets a tap skip the last two seconds.
 */
#include "sdk/ads/sdk_loading.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

namespace ZnSDK {

namespace {

engine::Ref<SdkLoading> s_Instance;

// Both paths name children inside the template; renaming them there silently loses the text or the
// spin.
constexpr const char* kTextPath = "ImgLoading/TxtLoading";
constexpr const char* kSpinnerPath = "ImgLoading/ImgLoadBg/ImgLoad";

} // namespace

void SdkLoading::describe(engine::ClassBuilder<SdkLoading>& c) {
  c.method("ClickHide", &SdkLoading::ClickHideMethod);
}

void SdkLoading::resetStatics() {
  s_Instance.reset();
}

SdkLoading* SdkLoading::Instance() {
  return s_Instance.get();
}

void SdkLoading::Show(std::optional<std::string> timeOutTips, float seconds, Action timeOutAction) {
  engine::World& world = engine::World::get();
  if (!s_Instance.get()) {
    engine::Content* content = world.content();
    engine::TemplateRef tpl = content ? content->loadTemplate(kTemplate) : engine::TemplateRef();
    engine::GameObject* object = tpl ? world.instantiate(tpl) : nullptr;
    SdkLoading* loading = object ? object->get<SdkLoading>() : nullptr;
    if (!loading) {
      // Without the overlay the waits of the ad managers would never end; a bare overlay keeps
      // their time-outs running, it only shows nothing.
      engine::log::error("ZnSDK: no template \"SdkLoading\" with its component");
      if (object) world.destroy(object);
      object = world.createObject(kTemplate);
      loading = object->add<SdkLoading>();
    }
    // A bare overlay has no such child, so txtLoading stays empty and later text changes are
    // skipped.
    s_Instance = loading;
    if (engine::GameObject* text = object->findChild(kTextPath))
      loading->txtLoading = text->get<engine::UiText>();
    world.keepAcrossLoads(object);
  }
  SdkLoading* self = s_Instance.get();
  self->m_IsHided = false;
  // A Show during a running wait replaces its action, which is then never run.
  self->m_TimeOutAction = std::move(timeOutAction);
  if (auto* text = self->txtLoading.get()) text->setText(kLoadingText);
  self->m_TimeOutTips = std::move(timeOutTips);
  self->m_IsTimeOut = false;
  self->timeIndex = seconds;
  self->gameObject()->setActive(true);
}

void SdkLoading::Hide() {
  SdkLoading* self = s_Instance.get();
  if (!self) return;
  self->m_IsHided = true;
  self->gameObject()->setActive(false);
}

bool SdkLoading::IsHide() {
  SdkLoading* self = s_Instance.get();
  return !self || self->m_IsHided;
}

void SdkLoading::ClickHide() {
  SdkLoading* self = s_Instance.get();
  // timeIndex is above zero while the wait still runs, so early taps do nothing.
  if (!self || self->timeIndex > 0) return;
  // Hiding comes before the action, so an action that calls Show leaves the new overlay up.
  Hide();
  Action action = std::move(self->m_TimeOutAction);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly to keep the
  // action from running twice.
  self->m_TimeOutAction = nullptr;
  if (action) action();
}

std::string SdkLoading::Text() const {
  auto* text = txtLoading.get();
  return text ? text->getText() : std::string();
}

void SdkLoading::awake() {
  if (auto* button = gameObject()->get<engine::UiButton>())
    button->onClick.addListener([] { ClickHide(); });
}

void SdkLoading::start() {
  if (engine::GameObject* spinner = gameObject()->findChild(kSpinnerPath))
    loadAni = &spinner->transform();
}

void SdkLoading::update() {
  float dt = engine::Time::unscaledDeltaTime();
  if (loadAni) loadAni->rotate(glm::vec3(0.0f, 0.0f, 1.0f), -180.0f * dt);
  timeIndex -= dt;
  // With a wait of 5 s and frames of 0.5 s, the tenth update reaches 0 and still returns here; the
  // eleventh gives -0.5 and shows the tips. The fourteenth gives -2, which is not yet below -2, so
  // the action runs at the fifteenth, after 7.5 s.
  if (timeIndex >= 0) return;
  // Without tips the loading text simply stays for the last two seconds.
  if (m_TimeOutTips)
    if (auto* text = txtLoading.get()) text->setText(*m_TimeOutTips);
  if (timeIndex < -2) {
    m_IsTimeOut = true;
    Action action = std::move(m_TimeOutAction);
    m_TimeOutAction = nullptr;
    if (action) action();
    Hide();
  }
}

void SdkLoading::onDestroy() {
  // Only the current overlay clears the reference; the end of another instance must not unregister
  // it.
  if (s_Instance.get() == this) s_Instance.reset();
}

} // namespace ZnSDK
