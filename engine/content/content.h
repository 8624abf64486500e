#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/object_desc.h"
#include "engine/content/template_ref.h"

namespace engine {

// The authored data of the game, read from one folder:
//   project.json                 build list of scenes, layer names, tags
//   scenes/<name>.scene.json     scenes ("UI2", "map1", ...)
//   resources/<path>.tpl.json    templates ("Weapons/3_M4PRO", "UIPrefs/GetMsg")
//   resources/<path>.xml|.txt|.json  text assets ("Weapons", "props", "SelfAds/SelfAds")
//   resources/<path>.<kind>.json asset descriptors (clips, sprites) read by other modules
//   streaming/                   packaged files read by plain path ("appConfig.json")
// A text asset "Weapons" and the template folder "Weapons/" never collide: they differ by
// suffix. Parsed files are cached. Main thread only. Always owned by a shared pointer, so that
// caches of other modules can tell a new content from the one they read.
class Content : public std::enable_shared_from_this<Content> {
public:
  // Empty (and an error line) when the folder has no readable project.json.
  static std::shared_ptr<Content> open(const std::string& root);
  // The content folder of this checkout or installation: $VANTOREL_CONTENT, else the source tree.
  static std::string defaultRoot();

  const std::string& root() const { return m_root; }
  const std::vector<std::string>& sceneList() const { return m_scenes; }
  int layerIndex(std::string_view name) const;
  std::string layerName(int index) const;
  bool knownTag(std::string_view tag) const;

  // Parsed scene; errors of the parse are inside. Empty when there is no such scene file.
  std::shared_ptr<const FileDesc> scene(const std::string& name);
  // Empty when missing.
  TemplateRef loadTemplate(const std::string& path);
  std::optional<std::string> loadText(const std::string& path) const;
  // "<root>/resources/<path><suffix>" when it exists.
  std::optional<std::string> resourceFile(const std::string& path, const std::string& suffix) const;
  std::string streamingAssetsPath() const { return m_root + "/streaming"; }

  // Every scene name and template path present, for validation.
  std::vector<std::string> sceneFiles() const;
  std::vector<std::string> templatePaths() const;

  static constexpr const char* kTemplateSuffix = ".tpl.json";
  static constexpr const char* kSceneSuffix = ".scene.json";

private:
  // A file parsed once is not looked up on disk again.
  bool isCached(const std::string& file) const { return m_cache.count(file) != 0; }
  std::shared_ptr<const FileDesc> parseFile(const std::string& file, const std::string& resource,
                                            bool isTemplate, int depth);
  // Consumes `v`: the field values are moved into `out`.
  bool parseObject(Value& v, ObjectDesc& out, FileDesc& file, const std::string& where, int depth);

  std::string m_root;
  std::vector<std::string> m_scenes;
  std::vector<std::string> m_layers = std::vector<std::string>(32);
  std::vector<std::string> m_tags;
  std::map<std::string, std::shared_ptr<const FileDesc>> m_cache;
};

} // namespace engine
