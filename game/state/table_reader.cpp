/*
 * Walks an XML table and hands its contents to callbacks. read parses the text and passes each
 * child of the root to the record callback, which can call fields to go through that element's own
 * children as TableField values. A false from a callback ends the loop that called it and becomes
 * that loop's answer, so a bad value stops the whole read as long as the record callback passes
 * the false on.
 */
#include "game/state/table_reader.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/xml_document.h"
#include "engine/scene/world.h"

// fail runs only when the parse gave nothing, and its false becomes the answer; to then keeps the
// value it had.
bool TableField::asInt(int& to) const {
  auto v = engine::text::parseInt(value);
  if (v) to = *v;
  return v.has_value() || reader.fail("has " + where + " with \"" + name + "\" not an int");
}

bool TableField::asFloat(float& to) const {
  auto v = engine::text::parseFloat(value);
  if (v) to = *v;
  return v.has_value() || reader.fail("has " + where + " with \"" + name + "\" not a number");
}

bool TableField::asBool(bool& to) const {
  auto v = engine::text::parseBool(value);
  if (v) to = *v;
  return v.has_value() || reader.fail("has " + where + " with \"" + name + "\" not true or false");
}

std::optional<std::string> TableReader::load(const std::string* given,
                                             const std::string& resource) {
  if (given) return *given;
  if (auto* content = engine::World::get().content()) return content->loadText(resource);
  return std::nullopt;
}

bool TableReader::read(const std::string& text, const std::string& root, const std::string& noun,
                       const Record& record) const {
  auto doc = engine::XmlDocument::parse(text);
  if (!doc) return fail("is not well-formed XML");
  const engine::XmlNode* top = doc->selectFirst(root);
  if (!top) return fail("has no root element \"" + root + "\"");
  int position = 0;
  for (const engine::XmlNode* element : top->childElements()) {
    std::string where = noun + " " + engine::text::formatInt(position++);
    if (!record(*element, where)) return false;
  }
  return true;
}

bool TableReader::fields(const engine::XmlNode& element, const std::string& where,
                         const Field& field) const {
  // The TableField holds where and its reader by reference, so a callback must not keep it past
  // its return.
  for (const engine::XmlNode* f : element.childElements())
    if (!field(TableField{*this, where, f->name(), f->innerText()})) return false;
  return true;
}

bool TableReader::fail(const std::string& why) const {
  engine::log::error(std::string(m_owner) + ": the \"" + m_table + "\" table " + why);
  return false;
}
