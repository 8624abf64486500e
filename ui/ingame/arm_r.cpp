/*
 * Moves and colours the four bars of the crosshair. UpdateArm chooses between spreading and
 * closing from the player's speed and the fire button, and moveBars eases each bar towards its
 * target. The rest positions in preArmsPos are the fixed points the spread is measured from. The
 * component's own update only switches the parent canvas, so UpdateArm has to be called from
 * elsewhere, once a frame.
 */
#include "ui/ingame/arm_r.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_r_manager.h"
#include "ui/ingame/change_rect.h"
#include "ui/ingame/fire_btn_click.h"

engine::Ref<engine::GameObject> ArmR::Instacne;
engine::Ref<ArmR> ArmR::Arm;
float ArmR::lSize{};
float ArmR::lsSize{};

namespace {

// These are the positions in arms and preArmsPos, so the order of the assigned bars must match
// them.
constexpr int kTop = 0;
constexpr int kBottom = 1;
constexpr int kLeft = 2;
constexpr int kRight = 3;
constexpr float kFirePulse = 0.08f;

glm::vec3 localPositionOf(engine::GameObject& o) {
  if (auto* rect = o.get<engine::RectTransform>()) return rect->localPosition();
  return o.transform().localPosition();
}

void setLocalPositionOf(engine::GameObject& o, glm::vec3 p) {
  if (auto* rect = o.get<engine::RectTransform>())
    rect->setLocalPosition(p);
  else
    o.transform().setLocalPosition(p);
}

} // namespace

void ArmR::resetStatics() {
  Instacne.reset();
  Arm.reset();
  lSize = 8;
  lsSize = 8;
}

void ArmR::describe(engine::ClassBuilder<ArmR>& c) {
  c.field("armVec3", &ArmR::armVec3)
      .field("arms", &ArmR::arms)
      .field("preArmsPos", &ArmR::preArmsPos)
      .method("UpdateArm", &ArmR::UpdateArm)
      .method("SetAimedColor", &ArmR::SetAimedColor)
      .method("SetNormalColor", &ArmR::SetNormalColor);
}

void ArmR::awake() {
  Instacne = gameObject();
  Arm = this;
  // Values already present are kept; missing entries are filled with 0 so that moveBars can index
  // four bars.
  preArmsPos.resize(4, 0.0f);
}

void ArmR::onDestroy() {
  // Only the registered instance clears the statics, so a late destruction of an old crosshair
  // does not unregister its successor.
  if (Arm.get() == this) {
    Arm.reset();
    Instacne.reset();
  }
}

void ArmR::start() {
  lSize = 30;
  lsSize = 8;
  armSightVec3 = glm::vec3(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0.0f);
  for (int b : {kLeft, kRight, kTop, kBottom}) {
    if (b >= static_cast<int>(arms.size())) continue;
    engine::UiImage* bar = arms[b].get();
    engine::RectTransform* rect = bar ? bar->rectTransform() : nullptr;
    if (!rect) continue;
    glm::vec4 r = rect->rect();
    r.z = std::max(1.0f, r.z);
    r.w = std::max(1.0f, r.w);
    ChangeRect::SetRect(*rect, r);
  }
  if (engine::GameObject* parent = gameObject()->parent()) canvas = parent->get<engine::Canvas>();
}

void ArmR::update() {
  engine::Canvas* c = canvas.get();
  if (!c) return;
  // A time scale of 0 means the game is paused, and the crosshair is hidden until it runs again.
  bool running = engine::Time::timeScale() > 0;
  if (c->enabled() != running) c->setEnabled(running);
}

void ArmR::UpdateArm() {
  float dt = engine::Time::deltaTime();
  PlayerR* player = PlayerRManager::player.get();
  float moveSpeed = player ? player->moveSpeed : 0.0f;
  // Movement comes first: while the player moves, the bars keep spreading and the fire timer
  // stands still.
  if (moveSpeed != 0) {
    moveBars(std::min(1.0f, dt * 20.0f), true);
  } else if (FireBtnClick::bPressedFireBtn && fireTime <= 0) {
    // A held button pushes the bars out for one frame, then lets them close until the timer runs
    // out: at 0.02 s a frame, about four frames between pushes.
    fireTime = kFirePulse;
    moveBars(std::min(1.0f, dt * 20.0f), true);
  } else {
    fireTime -= dt;
    moveBars(std::min(1.0f, dt * 5.0f), false);
  }
}

void ArmR::moveBars(float fraction, bool spread) {
  for (int b = 0; b < 4 && b < static_cast<int>(arms.size()); ++b) {
    engine::UiImage* bar = arms[b].get();
    if (!bar) continue;
    float rest = preArmsPos[b];
    float target = rest;
    if (spread) {
      bool positive = b == kTop || b == kRight;
      // With a rest position of 0 and lSize 30, top and right aim for 30, bottom and left for -30.
      target = positive ? rest + lSize : rest - lSize;
    }
    glm::vec3 p = localPositionOf(*bar->gameObject());
    float& axis = (b == kTop || b == kBottom) ? p.y : p.x;
    // Covers a share of the remaining way: from 0 towards 30 at 0.4 the bar reaches 12, then 19.2.
    // Callers cap the share at 1, so a long frame cannot overshoot.
    axis += (target - axis) * fraction;
    setLocalPositionOf(*bar->gameObject(), p);
  }
}

void ArmR::setBarsColor(glm::vec4 color) {
  for (auto& bar : arms)
    if (auto* image = bar.get()) image->setColor(color);
}

void ArmR::SetAimedColor() {
  // The flag spares recolouring the bars when the aim has not changed, so the colours must be
  // changed only together with it.
  if (IsAimedColor) return;
  setBarsColor({1, 0, 0, 1});
  IsAimedColor = true;
}

void ArmR::SetNormalColor() {
  if (!IsAimedColor) return;
  setBarsColor({1, 1, 1, 1});
  IsAimedColor = false;
}
