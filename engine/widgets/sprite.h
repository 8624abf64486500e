#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/widgets/atlas.h"
#include "engine/widgets/widget.h"

namespace engine {

enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A widget showing one sprite of an atlas, optionally filled only in part (a picture wipe, a
// health bar). The fill amount clamps to [0, 1] on every write.
class Sprite : public Widget {
public:
  using Base = Widget;

  std::string atlas;
  std::string spriteName;
  FillDirection fillDirection = FillDirection::Horizontal;
  bool invertFill = false;

  const std::string& getSpriteName() const { return spriteName; }
  void setSpriteName(std::string name) { spriteName = std::move(name); }
  float fillAmount() const { return m_fillAmount; }
  void setFillAmount(float amount);

  // Pixel size of a sprite of this widget's atlas; empty when the atlas or sprite is unknown.
  std::optional<glm::ivec2> atlasSpriteSize(const std::string& name) const;
  // Width and height become the current sprite's pixel size.
  void makePixelPerfect();

  void awake() override;
  static void describe(ClassBuilder<Sprite>& b);

private:
  friend struct SpriteFields;
  float m_fillAmount = 1.0f;
};

} // namespace engine
