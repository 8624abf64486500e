/*
 * Gives click handlers the sender's name and the click sound; a missing sender yields an empty
 * name, a missing sound registry silence.
 */
#include "ui/menus/older/older_click.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/widget_input.h"
#include "game/state/game_sound_res_r.h"

namespace olderClick {

std::string clickedName() {
  engine::GameObject* sender = engine::WidgetInput::currentSender();
  return sender ? sender->name() : std::string();
}

void clickSound() {
  if (GameSoundResR* sounds = GameSoundResR::gameSoundRes.get()) sounds->ButtonClick();
}

} // namespace olderClick
