/*
 * Turns scene requests into a first-in, first-out queue of switches, checked against the content's
 * build list. Plain and asynchronous loads share that queue, and takeDueSwitch looks only at its
 * front, so a held asynchronous load blocks everything behind it. The switch it hands out then
 * passes through switchStarting, notifyLoaded and switchDone, which set the active scene, tell the
 * callbacks and finish the LoadOp.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/load_op.h"

namespace engine {

std::optional<SceneInfo> SceneLoader::byName(const std::string& name) const {
  if (!m_content) return std::nullopt;
  auto& list = m_content->sceneList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return SceneInfo{name, static_cast<int>(i)};
  return std::nullopt;
}

std::optional<SceneInfo> SceneLoader::byIndex(int index) const {
  if (!m_content || index < 0 || index >= static_cast<int>(m_content->sceneList().size()))
    return std::nullopt;
  return SceneInfo{m_content->sceneList()[static_cast<size_t>(index)], index};
}

bool SceneLoader::load(const std::string& name) {
  auto s = byName(name);
  if (!s) {
    log::error("scene \"" + name + "\" is not in the build list");
    return false;
  }
  m_pending.push_back({*s, nullptr});
  return true;
}

bool SceneLoader::load(int buildIndex) {
  auto s = byIndex(buildIndex);
  if (!s) {
    log::error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  m_pending.push_back({*s, nullptr});
  return true;
}

std::shared_ptr<LoadOp> SceneLoader::loadAsync(const std::string& name) {
  auto s = byName(name);
  if (!s) {
    log::error("scene \"" + name + "\" is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<LoadOp>();
  op->m_scene = *s;
  // Time counts from the request, not from reaching the front of the queue, so a load that waited
  // behind others may be at 0.9 when first looked at.
  op->m_startedAt = m_clock.unscaledTime();
  m_pending.push_back({*s, op});
  return op;
}

std::shared_ptr<LoadOp> SceneLoader::loadAsync(int buildIndex) {
  auto s = byIndex(buildIndex);
  if (!s) {
    log::error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  return loadAsync(s->name);
}

int SceneLoader::onSceneLoaded(SceneLoadedFn fn) {
  m_sceneLoaded[++m_sceneLoadedIds] = std::move(fn);
  return m_sceneLoadedIds;
}

void SceneLoader::removeSceneLoaded(int id) {
  m_sceneLoaded.erase(id);
}

std::optional<SceneLoader::Switch> SceneLoader::takeDueSwitch() {
  if (m_pending.empty()) return std::nullopt;
  Switch& p = m_pending.front();
  if (p.op) {
    double elapsed = m_clock.unscaledTime() - p.op->m_startedAt;
    // With a load time of 0.5, 0.25 elapsed seconds give 0.45 and anything from 0.5 up gives 0.9;
    // a load time of zero or less skips the division.
    float progress = m_asyncLoadTime <= 0
                         ? 0.9f
                         : static_cast<float>(std::min(0.9, 0.9 * elapsed / m_asyncLoadTime));
    p.op->m_progress = progress;
    if (progress < 0.9f || !p.op->m_allowActivation) return std::nullopt;
  }
  // Copied out first, since p refers to the element about to be erased.
  Switch due = p;
  m_pending.erase(m_pending.begin());
  return due;
}

void SceneLoader::switchStarting(const SceneInfo& scene) {
  ++m_loadCount;
  m_activeScene = scene;
}

void SceneLoader::notifyLoaded(const SceneInfo& scene) {
  // Iterating a copy lets a callback remove itself; one removed by another callback during this
  // round is still called.
  auto callbacks = m_sceneLoaded;
  for (auto& [_, fn] : callbacks) fn(scene);
}

void SceneLoader::switchDone(const Switch& done) {
  if (!done.op) return;
  done.op->m_progress = 1.0f;
  done.op->m_done = true;
}

// The id counter and load count carry on, so an id from before the reset does not match a later
// callback.
void SceneLoader::reset() {
  m_pending.clear();
  m_sceneLoaded.clear();
  m_activeScene = {};
  m_asyncLoadTime = 0.5;
}

} // namespace engine
