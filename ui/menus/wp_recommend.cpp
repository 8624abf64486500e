#include "ui/menus/wp_recommend.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/state/guns.h"

engine::Ref<WpRecommend> WpRecommend::wpRecommendScript;
int WpRecommend::preMainGun{};
int WpRecommend::preSubGun{};

void WpRecommend::resetStatics() {
  wpRecommendScript.reset();
  preMainGun = static_cast<int>(GUNS::NULL_);
  preSubGun = static_cast<int>(GUNS::NULL_);
}

void WpRecommend::describe(engine::ClassBuilder<WpRecommend>&) {}

void WpRecommend::start() {
  wpRecommendScript = this;
}

void WpRecommend::onDestroy() {
  if (wpRecommendScript.get() == this) wpRecommendScript.reset();
}

void WpRecommend::Show(bool bShow, int gun) {
  engine::log::info("WpRecommend: the weapon offer is not there yet (show " +
                    std::string(bShow ? "true" : "false") + ", gun " + std::to_string(gun) + ")");
}

void WpRecommend::Open(int gun) {
  if (WpRecommend* dialog = wpRecommendScript.get())
    dialog->Show(true, gun);
  else
    engine::log::info("WpRecommend: no weapon offer in this scene");
}
