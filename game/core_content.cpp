#include "game/core_content.h"

#include "engine/content/content.h"
#include "engine/content/template_ref.h"
#include "game/player/player_weapons.h"
#include "game/state/weapon_manager_r.h"

namespace {

std::string resourcePath(const engine::Content& content, const std::string& path,
                         const std::string& suffix) {
  return content.root() + "/resources/" + path + suffix;
}

// The file a text asset is read from; the packaged tables are XML.
std::string textFile(const engine::Content& content, const std::string& path) {
  for (const char* suffix : {".xml", ".txt", ".json", ".bytes"})
    if (auto file = content.resourceFile(path, suffix)) return *file;
  return resourcePath(content, path, ".xml");
}

// Whether the folder's menu scene creates the game-state object, whose start-up reads the
// core files. A folder of a tool's or a test's own scenes holds no game to check.
bool startsTheGame(const engine::ObjectDesc& object) {
  for (const auto& c : object.components)
    if (c.type == "GameR") return true;
  for (const auto& child : object.children)
    if (startsTheGame(child)) return true;
  return false;
}

bool startsTheGame(engine::Content& content) {
  if (content.sceneList().empty()) return false;
  auto menu = content.scene(content.sceneList().front());
  if (!menu) return false;
  for (const auto& root : menu->roots)
    if (startsTheGame(root)) return true;
  return false;
}

} // namespace

std::vector<std::string> CoreContent::missionTemplates() {
  // The parts come before the templates that include them, so a missing part is named itself.
  std::vector<std::string> out;
  // Weapon object g + 1 is gun g; 0 is the unarmed one, which the rig carries itself.
  for (size_t gun = 0; gun < WeaponManagerR::kRecordCount; ++gun)
    out.push_back(PlayerWeapons::weaponPath(static_cast<int>(gun) + 1));
  for (const char* path : {"Gangsters/SniperGangster", "Gangsters/MedicalPack", "Player/PlayerRig",
                           "Maps/MapSettings", "Maps/MapScreens", "Maps/MissionSystems"})
    out.push_back(path);
  return out;
}

std::optional<CoreContent::Fault> CoreContent::check(engine::Content& content) {
  if (!startsTheGame(content)) return std::nullopt;
  const std::string table = WeaponManagerR::kResource;
  std::optional<std::string> text = content.loadText(table);
  std::string tableFile = textFile(content, table);
  if (!text) return Fault{tableFile, "is missing"};
  if (!WeaponManagerR::CheckPackaged(*text)) return Fault{tableFile, "is not a valid weapon table"};

  for (const std::string& path : missionTemplates()) {
    std::string file = resourcePath(content, path, engine::Content::kTemplateSuffix);
    if (!content.resourceFile(path, engine::Content::kTemplateSuffix))
      return Fault{file, "is missing"};
    engine::TemplateRef tpl = content.loadTemplate(path);
    if (!tpl) return Fault{file, "is not a valid template"};
    if (!tpl.file()->errors.empty()) return Fault{file, "has errors"};
  }
  return std::nullopt;
}
