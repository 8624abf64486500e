#pragma once

#include "engine/scene/world.h"

namespace engine {

// An asynchronous scene load. While activation is held, progress rises to 0.9 and stays; once
// allowed, the switch happens at a frame start and the operation is done with progress 1.
class LoadOp {
public:
  float progress() const { return m_progress; }
  bool isDone() const { return m_done; }
  bool allowActivation() const { return m_allowActivation; }
  void setAllowActivation(bool allow) { m_allowActivation = allow; }
  const SceneInfo& scene() const { return m_scene; }

private:
  friend class SceneLoader;
  SceneInfo m_scene;
  double m_startedAt = 0;
  float m_progress = 0;
  bool m_done = false;
  bool m_allowActivation = true;
};

} // namespace engine
