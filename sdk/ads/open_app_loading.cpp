/*
 * Shows a single overlay whose bar fills with game time and closes it. Show finds or builds the
 * instance and activates it, onEnable restarts the clock and schedules the safety close, and
 * update advances the bar until it is full.
 */
#include "sdk/ads/open_app_loading.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_slider.h"

engine::Ref<OpenAppLoading> OpenAppLoading::Instance;

void OpenAppLoading::resetStatics() {
  Instance.reset();
}

void OpenAppLoading::describe(engine::ClassBuilder<OpenAppLoading>& c) {
  // onEnable schedules HideS by this name, so a rename has to change the invoke and cancelInvoke
  // strings as well.
  c.field("m_Slider", &OpenAppLoading::m_Slider)
      .method("Hide", &OpenAppLoading::Hide)
      .method("HideS", &OpenAppLoading::HideS);
}

void OpenAppLoading::Show() {
  engine::World& world = engine::World::get();
  if (!Instance.get()) {
    engine::Content* content = world.content();
    engine::TemplateRef tpl = content ? content->loadTemplate(kTemplate) : engine::TemplateRef();
    engine::GameObject* object = tpl ? world.instantiate(tpl) : nullptr;
    OpenAppLoading* overlay = object ? object->get<OpenAppLoading>() : nullptr;
    if (!overlay) {
      engine::log::error("AD: no template \"OpenAppLoading\" with its component");
      if (object) world.destroy(object);
      object = world.createObject(kTemplate);
      object->setActive(false);
      overlay = object->add<OpenAppLoading>();
    }
    Instance = overlay;
    world.keepAcrossLoads(object);
  }
  OpenAppLoading* self = Instance.get();
  self->gameObject()->setActive(true);
  self->SetBar(0);
  self->m_IsCanClose = false;
}

float OpenAppLoading::Progress() const {
  return m_Bar;
}

void OpenAppLoading::SetBar(float value) {
  // Clamped, so a long frame that takes the bar to 1.3 stores 1 and still meets the full test in
  // update.
  m_Bar = value < 0 ? 0 : (value > 1 ? 1 : value);
  if (auto* slider = m_Slider.get()) slider->setValue(m_Bar);
}

void OpenAppLoading::onEnable() {
  // Without this restart, 20 s spent inactive would count as one step of 20 * 0.2 = 4 and close
  // the overlay on its first update.
  time = engine::Time::time();
  SetBar(0);
  // Drops a close left from an earlier showing, which could otherwise end this one early.
  engine::World::get().cancelInvoke(*this, "HideS");
  engine::World::get().invoke(*this, "HideS", kSafetyCloseSeconds);
}

void OpenAppLoading::update() {
  float now = engine::Time::time();
  SetBar(m_Bar + (now - time) * 0.2f);
  time = now;
  if (m_Bar >= 1.0f) {
    m_IsCanClose = true;
    gameObject()->setActive(false);
    SetBar(0);
  } else {
    m_IsCanClose = false;
  }
}

void OpenAppLoading::HideS() {
  gameObject()->setActive(false);
  engine::World::get().cancelInvoke(*this, "HideS");
}

void OpenAppLoading::Hide() {
  if (m_IsCanClose) gameObject()->setActive(false);
  engine::World::get().cancelInvoke(*this, "HideS");
}

void OpenAppLoading::onDestroy() {
  // Only the current instance clears the reference, so destroying another overlay does not lose
  // it.
  if (Instance.get() == this) Instance.reset();
}
