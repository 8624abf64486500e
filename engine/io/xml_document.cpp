/*
 * Turns XML text into a tree of XmlNode values and answers queries on it. Text goes through
 * pugixml first, then copyChildren rebuilds its tree node by node and refuses what the parser lets
 * through but the tree must not hold. A refusal is logged and gives no document, so a half-copied
 * tree never reaches the caller. Queries walk the finished nodes and return pointers into them, or
 * copied strings.
 */
#include "engine/io/xml_document.h"

#include "engine/core/log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {

// An empty result makes copyChildren skip the node. With no default case, a compiler that checks
// enum switches can point out a node kind that is not handled here.
std::optional<XmlNodeType> typeOf(pugi::xml_node_type type) {
  switch (type) {
  case pugi::node_document:
    return XmlNodeType::Document;
  case pugi::node_element:
    return XmlNodeType::Element;
  case pugi::node_pcdata:
    return XmlNodeType::Text;
  case pugi::node_cdata:
    return XmlNodeType::CData;
  case pugi::node_comment:
    return XmlNodeType::Comment;
  case pugi::node_declaration:
    return XmlNodeType::Declaration;
  case pugi::node_pi:
    return XmlNodeType::ProcessingInstruction;
  case pugi::node_doctype:
    return XmlNodeType::Doctype;
  case pugi::node_null:
    break;
  }
  return std::nullopt;
}

// Where the element's "<" is; the parser records the position of its name.
std::ptrdiff_t elementOffset(const pugi::xml_node& node) {
  // The parser gives -1 when it has no position, so the result is clamped to 0 rather than printed
  // as a negative offset.
  return std::max<std::ptrdiff_t>(0, node.offset_debug() - 1);
}

// Deeper trees are refused: copying and destroying the value tree recurse once per level.
constexpr int kMaxDepth = 256;

// The parser accepts duplicate attributes, which a well-formed document may not have.
bool copyChildren(const pugi::xml_node& from, XmlNode& to, int depth) {
  // The document comes in at depth 0 and its top-level nodes at 1, so 256 levels below the
  // document pass. A node on level 257 is refused even without children, and text counts as a
  // level too.
  if (depth > kMaxDepth) {
    log::error("XML parse error: nesting deeper than " + std::to_string(kMaxDepth) +
               " levels at offset " + std::to_string(elementOffset(from)));
    return false;
  }
  for (const pugi::xml_node& child : from.children()) {
    const std::optional<XmlNodeType> type = typeOf(child.type());
    if (!type) continue;
    // The node is added empty and filled in place. The reference holds through the recursion
    // because only the lists below this copy grow; the next addChild on the same parent may move
    // it.
    XmlNode& copy = to.addChild(XmlNode(*type, child.name(), child.value()));
    for (const pugi::xml_attribute& attribute : child.attributes()) {
      if (copy.hasAttribute(attribute.name())) {
        log::error("XML parse error: duplicate attribute " + std::string(attribute.name()) +
                   " at offset " + std::to_string(elementOffset(child)));
        return false;
      }
      copy.addAttribute(attribute.name(), attribute.value());
    }
    if (!copyChildren(child, copy, depth + 1)) return false;
  }
  return true;
}

} // namespace

XmlNode::XmlNode(XmlNodeType type, std::string name, std::string value)
    : m_type(type), m_name(std::move(name)), m_value(std::move(value)) {}

// Gives a copy of the first match. An attribute written as a="" yields an empty string, which
// differs from the empty optional of a missing one.
std::optional<std::string> XmlNode::attribute(std::string_view name) const {
  for (const XmlAttribute& attribute : m_attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

bool XmlNode::hasAttribute(std::string_view name) const {
  return attribute(name).has_value();
}

std::vector<const XmlNode*> XmlNode::childrenNamed(std::string_view name) const {
  std::vector<const XmlNode*> found;
  for (const XmlNode& child : m_children) {
    if (child.isElement() && child.m_name == name) found.push_back(&child);
  }
  return found;
}

std::vector<const XmlNode*> XmlNode::childElements() const {
  std::vector<const XmlNode*> found;
  for (const XmlNode& child : m_children) {
    if (child.isElement()) found.push_back(&child);
  }
  return found;
}

const XmlNode* XmlNode::firstChild(std::string_view name) const {
  for (const XmlNode& child : m_children) {
    if (child.isElement() && child.m_name == name) return &child;
  }
  return nullptr;
}

std::string XmlNode::innerText() const {
  std::string out;
  appendText(out);
  return out;
}

// Text is gathered depth first into one shared string: <a>x<b>y</b><!--z--></a> gives "xy". Node
// kinds other than text, CDATA, elements and the document add nothing, even when asked directly.
void XmlNode::appendText(std::string& out) const {
  if (m_type == XmlNodeType::Text || m_type == XmlNodeType::CData) {
    out += m_value;
    return;
  }
  if (m_type != XmlNodeType::Element && m_type != XmlNodeType::Document) return;
  for (const XmlNode& child : m_children) child.appendText(out);
}

std::vector<const XmlNode*> XmlNode::select(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return {};
  // Holds the matches of the steps taken so far. Each node has one parent, so no element can enter
  // the next list twice, and document order is kept.
  std::vector<const XmlNode*> current{this};
  for (;;) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // Catches "a//b", and also "a/", where the text left after the last slash is empty.
    if (step.empty()) return {};
    std::vector<const XmlNode*> next;
    for (const XmlNode* node : current) {
      for (const XmlNode& child : node->m_children) {
        if (child.isElement() && (step == "*" || child.m_name == step)) next.push_back(&child);
      }
    }
    current = std::move(next);
    // For "root/item" the first pass finds slash at 4 and leaves "item"; the second finds none and
    // returns its matches.
    if (slash == std::string_view::npos) return current;
    path.remove_prefix(slash + 1);
  }
}

const XmlNode* XmlNode::selectFirst(std::string_view path) const {
  const std::vector<const XmlNode*> found = select(path);
  return found.empty() ? nullptr : found.front();
}

void XmlNode::addAttribute(std::string name, std::string value) {
  m_attributes.push_back({std::move(name), std::move(value)});
}

// The reference, like pointers to earlier children, lasts only until the next child is added here,
// since the list may then move its nodes.
XmlNode& XmlNode::addChild(XmlNode child) {
  return m_children.emplace_back(std::move(child));
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view text) {
  // Lives only for this call, which is enough because the copied nodes own their strings.
  pugi::xml_document parsed;
  constexpr unsigned int kOptions = pugi::parse_default | pugi::parse_comments |
                                    pugi::parse_declaration | pugi::parse_pi | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      parsed.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
  if (!result) {
    log::error("XML parse error: " + std::string(result.description()) + " at offset " +
               std::to_string(result.offset));
    return std::nullopt;
  }
  // The parser also takes several top-level elements, which a document may not have.
  bool sawElement = false;
  for (const pugi::xml_node& child : parsed.children()) {
    if (child.type() != pugi::node_element) continue;
    if (sawElement) {
      log::error("XML parse error: more than one root element at offset " +
                 std::to_string(elementOffset(child)));
      return std::nullopt;
    }
    sawElement = true;
  }
  XmlDocument document;
  if (!copyChildren(parsed, document.m_root, 0)) return std::nullopt;
  return document;
}

const XmlNode& XmlDocument::documentElement() const {
  // Stands in when there is no top-level element, as in a default-constructed document, so the
  // returned reference is valid either way.
  static const XmlNode empty;
  for (const XmlNode& child : m_root.children()) {
    if (child.isElement()) return child;
  }
  return empty;
}

} // namespace engine
