/*
 * Parses small XML texts with XmlDocument and checks the resulting tree: node kinds, attributes,
 * joined text, child lookup and path selection. Refused texts yield no document and log one error
 * line, which LogCapture collects by standing in for the log sink while a test runs. The names()
 * helper flattens node lists into strings so that order and content are compared in one step. The
 * last test builds a tree from XmlNode directly, without the parser.
 */
#include "engine/io/xml_document.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Captures log lines for the duration of a test and restores the previous sink.
class LogCapture {
public:
  // The sink keeps a pointer to this object, so a capture has to stay where it was constructed.
  // m_lines is declared before m_previous and so already exists when setSink() installs the lambda
  // that appends to it.
  LogCapture()
      : m_previous(log::setSink([this](log::Level level, std::string_view line) {
          m_lines.push_back({level, std::string(line)});
        })) {}
  // Putting the old sink back also ends the use of the captured pointer. Captures that are nested
  // must end in reverse order, or an outer sink would be replaced by an inner one.
  ~LogCapture() { log::setSink(m_previous); }

  struct Line {
    log::Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return m_lines; }

private:
  std::vector<Line> m_lines;
  log::Sink m_previous;
};

// Gives each node as name=text, for example item=a. The pointers refer to nodes inside a document
// or parent node, which has to outlive the call.
std::vector<std::string> names(const std::vector<const XmlNode*>& nodes) {
  std::vector<std::string> out;
  for (const XmlNode* node : nodes) out.push_back(node->name() + "=" + node->innerText());
  return out;
}

TEST(XmlDocument, KeepsChildrenInOrderWithTheirKinds) {
  const auto doc = XmlDocument::parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                      "<!-- header -->\n"
                                      "<root>\n"
                                      "  <a/>\n"
                                      "  text &amp; more\n"
                                      "  <!-- inside -->\n"
                                      "  <![CDATA[<raw>]]>\n"
                                      "  <?hint fast?>\n"
                                      "</root>");
  ASSERT_TRUE(doc);
  const auto& top = doc->root().children();
  // The declaration, the header comment and the root element; the line breaks between them leave
  // no nodes.
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].type(), XmlNodeType::Declaration);
  EXPECT_EQ(top[0].attribute("encoding"), "utf-8");
  EXPECT_EQ(top[1].type(), XmlNodeType::Comment);
  EXPECT_EQ(top[1].value(), " header ");
  // Comparing addresses shows that documentElement() returns the node in the tree itself and not a
  // copy of it.
  EXPECT_EQ(&doc->documentElement(), &top[2]);

  struct Expected {
    XmlNodeType type;
    const char* name;
    const char* value;
  };
  // Text that holds anything besides whitespace keeps the whitespace around it, while the blank
  // runs between the other nodes vanish. A processing instruction is split into its target, used
  // as the name, and the rest, used as the value.
  const std::vector<Expected> expected = {
      {XmlNodeType::Element, "a", ""},
      {XmlNodeType::Text, "", "\n  text & more\n  "},
      {XmlNodeType::Comment, "", " inside "},
      {XmlNodeType::CData, "", "<raw>"},
      {XmlNodeType::ProcessingInstruction, "hint", "fast"},
  };
  const auto& children = doc->documentElement().children();
  ASSERT_EQ(children.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(children[i].type(), expected[i].type) << i;
    EXPECT_EQ(children[i].name(), expected[i].name) << i;
    EXPECT_EQ(children[i].value(), expected[i].value) << i;
  }
}

TEST(XmlDocument, DropsWhitespaceOnlyText) {
  // Spaces, tabs and both kinds of line break count as blank, also when they are all that an
  // element contains, so x and y end up without children.
  const auto doc = XmlDocument::parse("<r>\n\t <x> </x>\r\n <y>\n</y>  </r>");
  ASSERT_TRUE(doc);
  const XmlNode& root = doc->documentElement();
  ASSERT_EQ(root.children().size(), 2u);
  EXPECT_TRUE(root.children()[0].children().empty());
  EXPECT_TRUE(root.children()[1].children().empty());
  EXPECT_EQ(root.innerText(), "");
}

TEST(XmlDocument, AttributesInOrderWithEntitiesResolved) {
  const auto doc =
      XmlDocument::parse(R"(<w id="6_RPD" name="a &lt;b&gt; &quot;c&quot;" z='1' a=""/>)");
  ASSERT_TRUE(doc);
  const XmlNode& w = doc->documentElement();
  // The expected list is in source order, not sorted: z stands before a. Single and double quotes
  // delimit values equally.
  const std::vector<XmlAttribute> expected = {
      {"id", "6_RPD"}, {"name", "a <b> \"c\""}, {"z", "1"}, {"a", ""}};
  EXPECT_EQ(w.attributes(), expected);
  EXPECT_EQ(w.attribute("a"), "");
  EXPECT_TRUE(w.hasAttribute("a"));
  // A name that is not there gives nullopt, which keeps it apart from an attribute with a blank
  // value. The next line shows that names are case-sensitive, since ID does not find id.
  EXPECT_EQ(w.attribute("missing"), std::nullopt);
  EXPECT_EQ(w.attribute("ID"), std::nullopt);
}

TEST(XmlDocument, InnerTextJoinsDescendantTextButNotComments) {
  struct Case {
    const char* xml;
    const char* text;
  };
  // Character references become UTF-8: 233 turns into the bytes C3 A9 and hexadecimal 41 into A.
  // That expected string is split in two because A is itself a hex digit and would otherwise
  // extend the escape before it. A carriage return with line feed is read as one line feed, and an
  // unknown entity stays as written.
  for (auto [xml, text] :
       {Case{"<r>plain</r>", "plain"}, Case{"<r>a<b>b<c>c</c></b>d</r>", "abcd"},
        Case{"<r>x<!-- no -->y</r>", "xy"}, Case{"<r><![CDATA[1 < 2]]> ok</r>", "1 < 2 ok"},
        Case{"<r/>", ""},
        Case{"<r>&#233;&#x41;</r>", "\xC3\xA9"
                                    "A"},
        Case{"<r>line1\r\nline2</r>", "line1\nline2"}, Case{"<r>&bogus;</r>", "&bogus;"}}) {
    const auto doc = XmlDocument::parse(xml);
    ASSERT_TRUE(doc) << xml;
    EXPECT_EQ(doc->documentElement().innerText(), text) << xml;
    // The document node holds nothing but the element here, so both must give the same text.
    EXPECT_EQ(doc->root().innerText(), text) << xml;
  }
}

TEST(XmlDocument, NamedChildrenAndFirstChild) {
  const auto doc = XmlDocument::parse("<r><i>1</i><j>x</j><!--i--><i>2</i>t<i>3</i></r>");
  ASSERT_TRUE(doc);
  const XmlNode& r = doc->documentElement();
  // Matches are collected across the siblings between them, and childElements() passes over the
  // comment and the loose text.
  EXPECT_EQ(names(r.childrenNamed("i")), (std::vector<std::string>{"i=1", "i=2", "i=3"}));
  EXPECT_EQ(names(r.childElements()), (std::vector<std::string>{"i=1", "j=x", "i=2", "i=3"}));
  ASSERT_NE(r.firstChild("i"), nullptr);
  EXPECT_EQ(r.firstChild("i")->innerText(), "1");
  EXPECT_EQ(r.firstChild("nope"), nullptr);
  EXPECT_TRUE(r.childrenNamed("nope").empty());
}

TEST(XmlDocument, PathSelection) {
  const auto doc = XmlDocument::parse(R"(
    <root>
      <group name="g1"><item>a</item><item>b</item><other>z</other></group>
      <group name="g2"><item>c</item><sub><item>deep</item></sub></group>
      <item>top</item>
    </root>)");
  ASSERT_TRUE(doc);
  using V = std::vector<std::string>;
  struct Case {
    const char* path;
    V expected;
  };
  for (const auto& [path, expected] :
       {Case{"root/group/item", V{"item=a", "item=b", "item=c"}},
        Case{"/root/group/item", V{"item=a", "item=b", "item=c"}}, Case{"root/item", V{"item=top"}},
        Case{"root/*/item", V{"item=a", "item=b", "item=c"}},
        Case{"root/group/sub/item", V{"item=deep"}}, Case{"root/*/other", V{"other=z"}},
        Case{"group", V{}}, Case{"root/missing/item", V{}}, Case{"", V{}}, Case{"/", V{}},
        Case{"root//item", V{}}, Case{"root/item/", V{}}}) {
    EXPECT_EQ(names(doc->select(path)), expected) << "'" << path << "'";
  }
  const XmlNode* group = doc->selectFirst("root/group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->attribute("name"), "g1");
  // On an element the path starts at its own children, so the element's name is not part of it.
  EXPECT_EQ(names(group->select("item")), (V{"item=a", "item=b"}));
  EXPECT_EQ(doc->selectFirst("root/none"), nullptr);
}

TEST(XmlDocument, TreeOutlivesItsSourceText) {
  std::optional<XmlDocument> copy;
  {
    std::string text = "<r><k v=\"kept\">body</k></r>";
    const auto doc = XmlDocument::parse(text);
    ASSERT_TRUE(doc);
    copy = *doc;
    // Overwrites the characters in place, since the size stays the same. A tree that still pointed
    // into the source would now read x characters; the copy must also survive the end of doc.
    text.assign(text.size(), 'x');
  }
  ASSERT_NE(copy->selectFirst("r/k"), nullptr);
  EXPECT_EQ(copy->selectFirst("r/k")->attribute("v"), "kept");
  EXPECT_EQ(copy->selectFirst("r/k")->innerText(), "body");
}

TEST(XmlDocument, MalformedInputLogsTheErrorAndOffset) {
  struct Case {
    std::string xml;
    const char* fragment;
  };
  // Offsets count from 0 and depend on the error: a wrong closing name is reported where that name
  // starts, at 5, but a duplicate attribute at the start of its element, at 0. The last case
  // passes its length of 8 explicitly because a plain literal would end at the zero byte.
  const std::vector<Case> cases = {
      {"", "at offset 0"},
      {"   ", ""},
      {"<r>", ""},
      {"<r></s>", "at offset 5"},
      {"<r a=\"1\" a=\"2\"/>", "duplicate attribute a at offset 0"},
      {"<r a=1/>", ""},
      {"<r/><s/>", "more than one root element at offset 4"},
      {"just text", ""},
      {"<r><!-- open </r>", ""},
      {std::string("<r>\0</r>", 8), ""},
  };
  for (const auto& [xml, fragment] : cases) {
    LogCapture capture;
    EXPECT_FALSE(XmlDocument::parse(xml).has_value()) << xml;
    // Exactly one line per refused text, so a parser that logs the same failure at two levels
    // would be caught here.
    ASSERT_EQ(capture.lines().size(), 1u) << xml;
    EXPECT_EQ(capture.lines()[0].level, log::Level::Error);
    EXPECT_NE(capture.lines()[0].text.find("XML parse error: "), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find("at offset "), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find(fragment), std::string::npos) << capture.lines()[0].text;
  }
}

TEST(XmlDocument, RefusesAbsurdNestingInsteadOfOverflowingTheStack) {
  std::string deep;
  // All opening tags come first, giving 100000 open levels at once; the depth has to be refused
  // while parsing, before a tree that deep exists.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  LogCapture capture;
  EXPECT_FALSE(XmlDocument::parse(deep).has_value());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].text.find("nesting"), std::string::npos);

  std::string fine;
  // 200 levels must still work, both for the parser and for innerText(), which has to reach the
  // text at the bottom.
  for (int i = 0; i < 200; ++i) fine += "<a>";
  fine += "x";
  for (int i = 0; i < 200; ++i) fine += "</a>";
  const auto doc = XmlDocument::parse(fine);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->root().innerText(), "x");
}

TEST(XmlNode, BuildsByHand) {
  XmlNode node(XmlNodeType::Element, "cfg");
  node.addAttribute("k", "v");
  node.addChild(XmlNode(XmlNodeType::Text, {}, "hello"));
  // addChild() returns the child stored in the parent, so the chained call puts the text inside x
  // and not beside it.
  node.addChild(XmlNode(XmlNodeType::Element, "x")).addChild(XmlNode(XmlNodeType::Text, {}, "!"));
  EXPECT_EQ(node.attribute("k"), "v");
  EXPECT_EQ(node.innerText(), "hello!");
  EXPECT_EQ(names(node.select("x")), (std::vector<std::string>{"x=!"}));
}

} // namespace
} // namespace engine
