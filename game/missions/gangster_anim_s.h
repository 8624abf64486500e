#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animation;
}

// The gangster's animation driver: plays or cross-fades clips by name (the message
// "playAnimByName") and tells its gangster when a reload clip has played ("ReloadComplete").
// Main thread only.
class GangsterAnimS : public engine::Component {
public:
  // A reload clip is running.
  bool bReload = false;

  void playAnimByName(const std::string& clip);

  void awake() override;
  void update() override;

  static void describe(engine::ClassBuilder<GangsterAnimS>& c);

private:
  engine::Animation* animation();
  engine::Ref<engine::Animation> m_animation;
  std::string m_reloadClip;
  // The clip last cross-faded to.
  std::string m_current;
};
