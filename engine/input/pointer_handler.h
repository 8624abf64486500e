#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/touch.h"

namespace engine {

class GameObject;

// An element a script or a screen dump can find: an active widget of one of the UI layers, with
// its rectangle in screen pixels (origin bottom-left: x, y, width, height).
struct PointerTarget {
  GameObject* object = nullptr;
  glm::vec4 rect{0.0f};
  bool clickable = false;
  std::string kind; // "Button", "Slider", "Label"...
};

// A UI layer that takes pointers from the input step. The input system offers every touch that
// begins to the layers from the highest priority down; the first that answers true owns that
// finger until it ends, so the layers below never see it. Raw touches stay readable by every
// component either way. Handlers are engine systems, created once and kept for the process;
// they register in their constructor. Main thread only.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  virtual int priority() const { return 0; }
  // A pointer that just went down; true takes it.
  virtual bool pointerDown(const Touch& /*pointer*/) { return false; }
  // A pointer this handler owns moved.
  virtual void pointerMove(const Touch& /*pointer*/) {}
  // A pointer this handler owns went up (or was cancelled).
  virtual void pointerUp(const Touch& /*pointer*/, bool /*canceled*/) {}
  // After every pointer of the frame was routed; `released` lists the pointers that went up
  // this frame, taken or not (positions bottom-left).
  virtual void afterPointers(const std::vector<Touch>& /*released*/) {}

  // The object a touch going down at `point` would reach in this layer, as pointerDown would
  // choose it; null when this layer would leave the touch to the layers below.
  virtual GameObject* objectAt(glm::vec2 /*point*/) const { return nullptr; }
  // Active elements, topmost first, for scripted input and screen dumps.
  virtual void collectTargets(std::vector<PointerTarget>& /*out*/) const {}
  // The objects of the clickable elements collectTargets gives, in its order, for a reader that
  // needs no rectangles; a layer may skip working them out where no clipping asks for them.
  virtual void collectClickable(std::vector<GameObject*>& out) const {
    m_targets.clear();
    collectTargets(m_targets);
    for (const PointerTarget& t : m_targets)
      if (t.clickable && t.object) out.push_back(t.object);
  }
  // The text an object shows in this layer (a label), if any.
  std::optional<std::string> textOf(const GameObject& object) const {
    if (const std::string* text = textSourceOf(object)) return *text;
    return std::nullopt;
  }
  // Where that text is kept: a field of the object's component, which stays in place until the
  // component goes (the world's structure version moves then), for a reader that keeps it.
  virtual const std::string* textSourceOf(const GameObject& /*object*/) const { return nullptr; }
  // A value an object holds in this layer (a slider), if any.
  virtual std::optional<float> valueOf(const GameObject& /*object*/) const { return {}; }
  // Human-readable lines of the layer's active tree.
  virtual void dump(std::string& /*out*/) const {}

private:
  // Scratch for collectClickable, emptied at each call.
  mutable std::vector<PointerTarget> m_targets;
};

} // namespace engine
