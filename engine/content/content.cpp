/*
 * Loads the project's scene, layer and tag lists in open, then turns scene and template files into
 * ObjectDesc trees on demand. Both scene and loadTemplate end in parseFile, which caches by file
 * path and gives each root object to parseObject. That one recurses into children and goes back to
 * parseFile for a nested template. Problems gather in the FileDesc and are logged when the file is
 * parsed. Tags and layers are checked against the project lists, so open must have filled them
 * before anything is parsed.
 */
#include "engine/content/content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/io/json.h"
#include "engine/scene/world.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Parsing starts at depth 0 and each nested template adds one, so a template that includes itself
// ends in an error at depth 16 instead of overflowing the stack.
constexpr int kMaxTemplateDepth = 16;

// Empty only when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps line endings as they are on disk.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// An array of the wrong length leaves `out` alone, so the default or the template's value stays.
bool readVec3(const Value& v, glm::vec3& out) {
  auto a = v.asArray();
  if (!a || a->size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    auto n = (*a)[static_cast<size_t>(i)].asNumber();
    if (!n) return false;
    out[i] = static_cast<float>(*n);
  }
  return true;
}

// The components of an expanded template instance keep the naming of the file that authored
// them: the template's own ones get the instance as their scope, and those that came from
// templates nested inside it have their scope moved from the template's naming to ours.
void rebaseScopes(ObjectDesc& o, const std::string& templateRoot, const std::string& instancePath) {
  for (auto& c : o.components) {
    // An empty scope name marks a component authored in the template itself. One that came from a
    // deeper template keeps its name, because its references still start with that template's root
    // name; only its path moves.
    if (c.scopeName.empty()) {
      c.scopePath = instancePath;
      c.scopeName = templateRoot;
    } else if (c.scopePath == templateRoot) {
      c.scopePath = instancePath;
    } else if (c.scopePath.size() > templateRoot.size() &&
               c.scopePath.compare(0, templateRoot.size(), templateRoot) == 0 &&
               c.scopePath[templateRoot.size()] == '/') {
      // With templateRoot "Gun" and instancePath "Player/Hand", "Gun/Sight" becomes
      // "Player/Hand/Sight". The slash test keeps "GunRack/Sight" from matching.
      c.scopePath = instancePath + c.scopePath.substr(templateRoot.size());
    }
  }
  for (auto& k : o.children) rebaseScopes(k, templateRoot, instancePath);
}

} // namespace

// An empty environment variable counts as unset. Without a source folder compiled in, the result
// is relative to the working directory.
std::string Content::defaultRoot() {
  if (const char* env = std::getenv("VANTOREL_CONTENT"); env && *env) return env;
#ifdef VANTOREL_SOURCE_DIR
  return std::string(VANTOREL_SOURCE_DIR) + "/content";
#else
  return "content";
#endif
}

std::shared_ptr<Content> Content::open(const std::string& root) {
  auto text = readFile(root + "/project.json");
  if (!text) {
    log::error("content: no project.json in \"" + root + "\"");
    return nullptr;
  }
  std::string err;
  auto v = json::parse(*text, &err);
  if (!v || !v->isObject()) {
    log::error("content: " + root + "/project.json: " + (err.empty() ? "not an object" : err));
    return nullptr;
  }
  auto c = std::shared_ptr<Content>(new Content());
  c->m_root = root;
  if (auto scenes = (*v)["scenes"].asArray())
    for (auto& s : *scenes)
      if (auto n = s.asString()) c->m_scenes.push_back(*n);
  if (auto layers = (*v)["layers"].asObject())
    for (auto& [name, index] : *layers) {
      // A bad index costs only that layer. Two names with the same index leave the one read last.
      auto i = index.asInt();
      if (i && *i >= 0 && *i < 32)
        c->m_layers[static_cast<size_t>(*i)] = name;
      else
        log::error("content: project.json: layer \"" + name + "\" needs an index 0 to 31");
    }
  if (auto tags = (*v)["tags"].asArray())
    for (auto& t : *tags)
      if (auto n = t.asString()) c->m_tags.push_back(*n);
  return c;
}

// Unnamed slots are skipped, so an empty name gives -1 rather than the first free slot.
int Content::layerIndex(std::string_view name) const {
  for (size_t i = 0; i < m_layers.size(); ++i)
    if (!m_layers[i].empty() && m_layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Content::layerName(int index) const {
  if (index < 0 || index >= 32) return {};
  return m_layers[static_cast<size_t>(index)];
}

// "Untagged" needs no entry in project.json, since it is the tag an ObjectDesc starts with.
bool Content::knownTag(std::string_view tag) const {
  if (tag == "Untagged") return true;
  return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

std::shared_ptr<const FileDesc> Content::scene(const std::string& name) {
  std::string file = m_root + "/scenes/" + name + kSceneSuffix;
  if (!isCached(file) && !fs::exists(file)) return nullptr;
  // A file that exists but does not parse still comes back non-null, with no roots and its errors
  // inside; null means there is no such file.
  return parseFile(file, name, false, 0);
}

TemplateRef Content::loadTemplate(const std::string& path) {
  // The test is for ".." anywhere, so a name such as "a..b" is refused too.
  if (path.empty() || path.find("..") != std::string::npos) return {};
  std::string file = m_root + "/resources/" + path + kTemplateSuffix;
  if (!isCached(file) && !fs::exists(file)) return {};
  auto desc = parseFile(file, path, true, 0);
  // A template whose root failed has no roots and looks the same as a missing one. Lesser errors,
  // such as an unknown tag, do not stop it from loading.
  if (!desc || desc->roots.empty()) return {};
  return TemplateRef(desc);
}

std::optional<std::string> Content::resourceFile(const std::string& path,
                                                 const std::string& suffix) const {
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  std::string file = m_root + "/resources/" + path + suffix;
  if (fs::is_regular_file(file)) return file;
  return std::nullopt;
}

std::optional<std::string> Content::loadText(const std::string& path) const {
  // The order decides when several files share a path: "props.xml" wins over "props.txt".
  for (const char* suffix : {".xml", ".txt", ".json", ".bytes"}) {
    auto file = resourceFile(path, suffix);
    if (!file) continue;
    // A template or descriptor file ("x.tpl.json") is not the text asset "x.tpl".
    if (std::string(suffix) == ".json") {
      // Only the last part of the path is tested, so a dot in a folder name does no harm.
      auto stem = fs::path(path).filename().string();
      if (stem.find('.') != std::string::npos) continue;
    }
    return readFile(*file);
  }
  return std::nullopt;
}

std::vector<std::string> Content::sceneFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a missing folder gives an empty list instead of an exception.
  for (auto& e : fs::directory_iterator(m_root + "/scenes", ec)) {
    auto n = e.path().filename().string();
    if (endsWith(n, kSceneSuffix))
      out.push_back(n.substr(0, n.size() - std::string(kSceneSuffix).size()));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Content::templatePaths() const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = m_root + "/resources";
  for (auto& e : fs::recursive_directory_iterator(base, ec)) {
    if (!e.is_regular_file()) continue;
    // Forward slashes on every platform, so "Weapons/3_M4PRO.tpl.json" yields "Weapons/3_M4PRO", a
    // path loadTemplate accepts.
    auto rel = fs::relative(e.path(), base).generic_string();
    if (endsWith(rel, kTemplateSuffix))
      out.push_back(rel.substr(0, rel.size() - std::string(kTemplateSuffix).size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Never returns null. Failed parses are cached as well, so a broken file is neither read nor
// logged again on the next request.
std::shared_ptr<const FileDesc> Content::parseFile(const std::string& file,
                                                   const std::string& resource, bool isTemplate,
                                                   int depth) {
  if (auto it = m_cache.find(file); it != m_cache.end()) return it->second;
  auto desc = std::make_shared<FileDesc>();
  desc->file = file;
  desc->resource = resource;
  auto text = readFile(file);
  std::string err;
  auto v = text ? json::parse(*text, &err) : std::nullopt;
  if (!v || !v->isObject()) {
    desc->errors.push_back(file + ": " +
                           (text ? (err.empty() ? "not an object" : err) : "unreadable"));
  } else if (isTemplate) {
    desc->roots.emplace_back();
    Value none;
    Value* object = v->find("object");
    // Drops the half-filled root: empty roots are how loadTemplate and parseObject recognise a
    // broken template.
    if (!parseObject(object ? *object : none, desc->roots.back(), *desc, "", depth))
      desc->roots.clear();
  } else if (Value* objects = v->find("objects"); objects && objects->isArray()) {
    for (auto& o : *objects->asArray()) {
      ObjectDesc os;
      if (parseObject(o, os, *desc, "", depth)) desc->roots.push_back(std::move(os));
    }
  } else {
    desc->errors.push_back(file + ": a scene needs an \"objects\" array");
  }
  for (auto& e : desc->errors) log::error("content: " + e);
  // Stored only after parsing, so a template that includes itself does not find itself here on the
  // way down; the depth limit ends that recursion.
  m_cache[file] = desc;
  return desc;
}

// False means the caller must drop the object: it is no object, has no name, or its template
// failed. Other errors are recorded and the object is kept. `where` is the parent's path, empty
// for a root.
bool Content::parseObject(Value& v, ObjectDesc& out, FileDesc& file, const std::string& where,
                          int depth) {
  if (!v.isObject()) {
    file.errors.push_back(file.file + ": " + (where.empty() ? "object" : where) +
                          ": expected an object description");
    return false;
  }
  std::string name = v["name"].stringOr("");
  // A nameless entry is reported at its parent until the template gives it a name.
  std::string path = name.empty() ? where : where.empty() ? name : where + "/" + name;
  // Holds `path` by reference, so messages after the template has supplied a name show the full
  // path.
  auto fail = [&](const std::string& msg) {
    file.errors.push_back(file.file + ": " + (path.empty() ? "" : path + ": ") + msg);
  };

  if (auto tpl = v["template"].asString()) {
    if (depth >= kMaxTemplateDepth) {
      fail("templates nest too deep (a template includes itself?)");
      return false;
    }
    std::string tfile = m_root + "/resources/" + *tpl + kTemplateSuffix;
    if (!isCached(tfile) && !fs::exists(tfile)) {
      fail("unknown template \"" + *tpl + "\"");
      return false;
    }
    auto t = parseFile(tfile, *tpl, true, depth + 1);
    if (t->roots.empty()) {
      fail("template \"" + *tpl + "\" has errors");
      return false;
    }
    // A copy, because the cached template is shared by its instances. What follows changes this
    // copy: single values replace the template's, while components and children are appended. Two
    // template components plus one listed here make three, even if the types match.
    out = t->roots.front();
    if (!name.empty()) out.name = name;
    path = where.empty() ? out.name : where + "/" + out.name;
    // Must run before this file's own components and children are added, since those keep an empty
    // scope. The root name comes from the template, as `out` may have been renamed.
    rebaseScopes(out, t->roots.front().name, path);
  } else if (name.empty()) {
    fail("an object needs a \"name\"");
    return false;
  }
  if (!name.empty()) out.name = name;

  static const char* kKeys[] = {"name",       "template",   "tag",      "layer",
                                "active",     "position",   "rotation", "scale",
                                "persistent", "components", "children"};
  if (auto members = v.asObject())
    for (auto& [k, _] : *members)
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* x) { return k == x; }) ==
          std::end(kKeys))
        fail("unknown object key \"" + k + "\"");

  // An unknown tag is reported but still set, whereas an unknown layer leaves the earlier value.
  if (auto tag = v["tag"].asString()) {
    if (!knownTag(*tag)) fail("unknown tag \"" + *tag + "\"");
    out.tag = *tag;
  }
  if (v.has("layer")) {
    if (auto ln = v["layer"].asString()) {
      int i = layerIndex(*ln);
      if (i < 0)
        fail("unknown layer \"" + *ln + "\"");
      else
        out.layer = i;
    } else if (auto li = v["layer"].asInt(); li && *li >= 0 && *li < 32) {
      out.layer = static_cast<int>(*li);
    } else {
      fail("layer must be a name or 0 to 31");
    }
  }
  // Tested with has() because an absent key must keep what the template set, not reset it to a
  // default.
  if (v.has("active")) out.active = v["active"].boolOr(true);
  if (v.has("persistent")) out.persistent = v["persistent"].boolOr(false);
  if (v.has("position") && !readVec3(v["position"], out.position)) fail("position needs 3 numbers");
  if (v.has("rotation")) {
    // Read into a local, so a bad rotation leaves the earlier one whole.
    glm::vec3 e;
    if (readVec3(v["rotation"], e))
      out.rotation = mathf::euler(e);
    else
      fail("rotation needs 3 numbers (Euler degrees)");
  }
  if (v.has("scale") && !readVec3(v["scale"], out.scale)) fail("scale needs 3 numbers");

  if (Value* comps = v.find("components"); comps && comps->isArray()) {
    for (auto& c : *comps->asArray()) {
      auto type = c["type"].asString();
      if (!type) {
        fail("a component needs a \"type\"");
        continue;
      }
      auto info = componentType(*type);
      if (!info) {
        fail("unknown component type \"" + *type + "\"");
        continue;
      }
      ComponentDesc cs;
      cs.type = *type;
      cs.info = info;
      cs.enabled = c["enabled"].boolOr(true);
      // The parsed text is not read again, so the field values are moved out of it; its keys
      // are already unique.
      Value::Object fields;
      if (auto members = c.asObject()) {
        fields.reserve(members->size());
        for (auto& [k, fv] : *members) {
          if (k == "type" || k == "enabled") continue;
          // Only the name is checked here; the value is checked when SceneBuilder reads it into
          // the component.
          if (!info->field(k)) {
            fail(*type + ": unknown field \"" + k + "\"");
            continue;
          }
          fields.emplace_back(std::move(k), std::move(fv));
        }
      }
      cs.fields = Value(std::move(fields));
      out.components.push_back(std::move(cs));
    }
  } else if (v.has("components")) {
    fail("\"components\" must be an array");
  }

  if (Value* kids = v.find("children"); kids && kids->isArray()) {
    for (auto& k : *kids->asArray()) {
      ObjectDesc ks;
      // Depth is passed on unchanged: it counts templates, not levels of children. A child that
      // fails is left out without failing its parent.
      if (parseObject(k, ks, file, path, depth)) out.children.push_back(std::move(ks));
    }
  } else if (v.has("children")) {
    fail("\"children\" must be an array");
  }
  return true;
}

} // namespace engine
