#pragma once

#include <memory>
#include <string>

#include "engine/content/object_desc.h"
#include "engine/scene/class_info.h"

namespace engine {

// A loaded template ("Weapons/3_M4PRO", "UIPrefs/GetMsg"): what instantiate copies. Empty when
// the resource is missing. Cheap to copy; the parsed file is shared.
class TemplateRef {
public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const FileDesc> desc) : m_desc(std::move(desc)) {}

  explicit operator bool() const { return m_desc && !m_desc->roots.empty(); }
  const std::string& path() const;
  const ObjectDesc* root() const { return *this ? &m_desc->roots.front() : nullptr; }
  const std::shared_ptr<const FileDesc>& file() const { return m_desc; }

private:
  std::shared_ptr<const FileDesc> m_desc;
};

// Authored as the template's resource path.
template <> struct FieldCodec<TemplateRef> {
  static void read(TemplateRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine
