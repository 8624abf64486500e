#pragma once

#include <memory>
#include <string>

#include "engine/content/object_spec.h"
#include "engine/scene/class_info.h"

namespace engine {

// A loaded template ("Weapons/3_M4PRO", "UIPrefs/GetMsg"): what instantiate copies. Empty when
// the resource is missing. Cheap to copy; the parsed file is shared.
class TemplateRef {
public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const FileSpec> spec) : m_spec(std::move(spec)) {}

  explicit operator bool() const { return m_spec && !m_spec->roots.empty(); }
  const std::string& path() const;
  const ObjectSpec* root() const { return *this ? &m_spec->roots.front() : nullptr; }
  const std::shared_ptr<const FileSpec>& file() const { return m_spec; }

private:
  std::shared_ptr<const FileSpec> m_spec;
};

// Authored as the template's resource path.
template <> struct FieldCodec<TemplateRef> {
  static void read(TemplateRef& out, const Value& v, LoadContext& ctx);
};

} // namespace engine
