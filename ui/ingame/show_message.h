#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class TweenAlpha;
} // namespace engine

// The game's one toast line: a text that fades in over 0.5 s and begins to fade out over 1 s
// `showTime` - 2 s after it was shown. A new message replaces the text at once; an earlier
// message's fade-out still comes when it was due. Reached through its static.
class ShowMessage : public engine::Component {
public:
  // The line of the loaded scene; empty while none exists.
  static engine::Ref<ShowMessage> msg;

  engine::Ref<engine::Label> guiText;
  engine::Ref<engine::GameObject> msgPanel;
  // Played together; their start and end values come from the scene.
  std::vector<engine::Ref<engine::TweenAlpha>> ta;
  float showTime = 4;

  // The text shown last.
  std::string text;

  void showMsg(const std::string& message);
  // The fade-out; reached by a timed call by name.
  void PlayAlphaBack();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ShowMessage>& c);
};
