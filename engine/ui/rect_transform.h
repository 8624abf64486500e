#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Canvas;

// The placement of an engine UI layer element inside its parent's rectangle: anchors (fractions
// of the parent rectangle), the pivot (a fraction of its own rectangle), the anchored position
// (pivot relative to the anchors' reference point) and the size delta (size beyond the anchor
// span). Offsets are the corners relative to the anchor corners. The object's local scale
// scales the rectangle and its children about the pivot; rotation is not applied. The nearest
// Canvas above (or on the object) is the screen; an element without one lies on a default
// 800x480-reference canvas. Canvas units start at the screen's bottom-left. Main thread only.
class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  void setAnchorMin(glm::vec2 v) { anchorMin = v; }
  void setAnchorMax(glm::vec2 v) { anchorMax = v; }
  void setAnchoredPosition(glm::vec2 v) { anchoredPosition = v; }
  void setSizeDelta(glm::vec2 v) { sizeDelta = v; }
  // Changing the pivot keeps the anchored position (the rectangle moves).
  void setPivot(glm::vec2 v) { pivot = v; }
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  // Each keeps the other corner where it is.
  void setOffsetMin(glm::vec2 v);
  void setOffsetMax(glm::vec2 v);
  // Width and height: the anchor span of the parent plus the size delta.
  glm::vec2 size() const;
  void setSize(glm::vec2 size);
  // x, y of the lower-left corner relative to the pivot, width, height, in own units.
  glm::vec4 rect() const;

  // The pivot relative to the parent's pivot, in the parent's units.
  glm::vec3 localPosition() const;
  void setLocalPosition(glm::vec3 p);
  glm::vec3 localScale() const;
  void setLocalScale(glm::vec3 s);
  // The pivot in canvas units.
  glm::vec3 worldPosition() const;
  void setWorldPosition(glm::vec3 p);
  // Axis-aligned bounds in canvas units and in screen pixels (origin bottom-left).
  glm::vec4 worldRect() const;
  glm::vec4 screenRect() const;
  glm::vec2 screenCenter() const;
  bool containsScreenPoint(glm::vec2 p) const;

  // Moves the object under `parent`; with keepWorldPlacement the element stays where it is on
  // screen (same corners), otherwise its own values are kept.
  void setParent(GameObject* parent, bool keepWorldPlacement);
  Canvas* canvas() const;

  static void describe(ClassBuilder<RectTransform>& b);

  // Canvas units per own unit and the own pivot in canvas units.
  struct Frame {
    glm::vec2 pivot{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec4 rect{0.0f}; // own rect relative to the pivot, own units
  };
  Frame frame() const;
  static Frame frameOf(const GameObject* object);
  // Screen pixels per canvas unit for the object's canvas.
  static float pixelScaleOf(const GameObject* object);

private:
  // Where frame() takes its parent frame from: this object's canvas, else the nearest ancestor
  // with a canvas or a rect. Found again only when the world's structure changes, since a screen
  // reads the frames of its whole tree many times a frame.
  struct FrameSource {
    uint64_t structure = ~uint64_t{0};
    const Canvas* ownCanvas = nullptr;
    const Canvas* parentCanvas = nullptr;
    const RectTransform* parentRect = nullptr;
  };
  const FrameSource& frameSource() const;
  mutable FrameSource m_frameSource;
};

} // namespace engine
