/*
 * Resolves an authored resource path to a loaded template through the current world's content.
 */
#include "engine/content/template_ref.h"

#include "engine/content/content.h"
#include "engine/scene/world.h"

namespace engine {

const std::string& TemplateRef::path() const {
  // Static, so an empty reference has something to return by reference.
  static const std::string empty;
  return m_desc ? m_desc->resource : empty;
}

void FieldCodec<TemplateRef>::read(TemplateRef& out, const Value& v, LoadContext& ctx) {
  if (v.isNull()) return;
  auto path = v.asString();
  if (!path) {
    ctx.error("expected a template path, found " + std::string(v.kindName()));
    return;
  }
  if (path->empty()) return;
  Content* content = World::get().content();
  // Without content, a non-empty path ends as an empty reference and an error.
  out = content ? content->loadTemplate(*path) : TemplateRef();
  if (!out) ctx.error("unknown template \"" + *path + "\"");
}

} // namespace engine
