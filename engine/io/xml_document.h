#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parsed XML document as a plain value tree. Nodes own copies of their names and texts, so a
// tree outlives the text it came from and may be copied or moved freely. Queries return
// pointers into the tree they were asked of; those stay valid while that tree lives unchanged.
// No shared state: any thread may parse, one thread at a time per tree.
namespace engine {

enum class XmlNodeType {
  Document,              // The root of a parsed document; its children are the top-level nodes.
  Element,               // <name attr="...">children</name>.
  Text,                  // Character data with entities resolved; never whitespace only.
  CData,                 // <![CDATA[value]]>.
  Comment,               // <!--value-->.
  Declaration,           // <?xml version="1.0"?>; the pseudo-attributes are attributes.
  ProcessingInstruction, // <?name value?>.
  Doctype,               // <!DOCTYPE value>.
};

struct XmlAttribute {
  std::string name;
  std::string value;

  bool operator==(const XmlAttribute&) const = default;
};

class XmlNode {
public:
  XmlNode() = default;
  XmlNode(XmlNodeType type, std::string name, std::string value = {});

  XmlNodeType type() const { return m_type; }
  bool isElement() const { return m_type == XmlNodeType::Element; }
  // Element, declaration and processing-instruction name; empty for other kinds.
  const std::string& name() const { return m_name; }
  // Own text of text, CDATA, comment, processing-instruction and doctype nodes.
  const std::string& value() const { return m_value; }

  // Attributes in document order.
  const std::vector<XmlAttribute>& attributes() const { return m_attributes; }
  std::optional<std::string> attribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;

  // Children in document order, all kinds.
  const std::vector<XmlNode>& children() const { return m_children; }
  // Child elements with this name, in order.
  std::vector<const XmlNode*> childrenNamed(std::string_view name) const;
  // Child elements of any name, in order.
  std::vector<const XmlNode*> childElements() const;
  // First child element with this name, or null.
  const XmlNode* firstChild(std::string_view name) const;

  // Text and CDATA of this node and all its descendants joined in document order; comments are
  // not text.
  std::string innerText() const;

  // Elements reached by following element names from this node: "root/item" gives every "item"
  // under every "root" child, in document order. "*" matches any element; a leading "/" is
  // ignored. An empty path or an empty step matches nothing.
  std::vector<const XmlNode*> select(std::string_view path) const;
  // First match of select, or null.
  const XmlNode* selectFirst(std::string_view path) const;

  void addAttribute(std::string name, std::string value);
  XmlNode& addChild(XmlNode child);

private:
  void appendText(std::string& out) const;

  XmlNodeType m_type = XmlNodeType::Element;
  std::string m_name;
  std::string m_value;
  std::vector<XmlAttribute> m_attributes;
  std::vector<XmlNode> m_children;
};

class XmlDocument {
public:
  // Comments, CDATA, declarations and processing instructions are kept as nodes; text that is
  // only whitespace is dropped. Malformed input gives nullopt and logs the parser's message
  // with the byte offset; so do duplicate attributes, a second root element and nesting deeper
  // than 256 levels. Unknown entities such as "&bogus;" are kept as written. Duplicate attributes
  // and trees nested deeper than 256 levels are refused the same way.
  static std::optional<XmlDocument> parse(std::string_view text);

  const XmlNode& root() const { return m_root; }
  // The single top-level element.
  const XmlNode& documentElement() const;

  // Paths start above the document element: select("root/item").
  std::vector<const XmlNode*> select(std::string_view path) const { return m_root.select(path); }
  const XmlNode* selectFirst(std::string_view path) const { return m_root.selectFirst(path); }

private:
  XmlNode m_root{XmlNodeType::Document, {}};
};

} // namespace engine
