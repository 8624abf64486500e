#pragma once

#include <memory>
#include <string>

#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

// A picture of the engine UI layer. `spriteName` names an authored sprite; code may set a
// sprite made at run time instead. The fill amount clamps to [0, 1] on every write.
class UiImage : public UiGraphic {
public:
  using Base = UiGraphic;

  std::string spriteName;

  const std::shared_ptr<const UiSprite>& sprite() const { return m_sprite; }
  void setSprite(std::shared_ptr<const UiSprite> sprite);
  float fillAmount() const { return m_fillAmount; }
  void setFillAmount(float amount);
  void show() { setEnabled(true); }
  void hide() { setEnabled(false); }

  void awake() override;
  static void describe(ClassBuilder<UiImage>& b);

private:
  friend struct UiImageFields;
  std::shared_ptr<const UiSprite> m_sprite;
  float m_fillAmount = 1.0f;
};

} // namespace engine
