/*
 * Runs whole documents through CXmlParserSp and compares the resulting tree, written as one line
 * by Shape and Attributes, with the expected text. Data reaches the parser through a CXmlSource,
 * over bytes or over a string, and the last tests check what those sources give for full and
 * partial reads. Subclasses override the parser's hooks to skip leading data or to drop elements
 * and attributes. The root stays with the parser between calls, so several tests parse twice with
 * one parser to see whether the earlier tree is kept or replaced.
 */
#include "platform/corelib/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/oleaut/variant.h"

using kelo::corelib::CXmlElements;
using kelo::corelib::CXmlSourceString;
using kelo::corelib::CXmlValue;

using kelo::corelib::CXmlAttribute;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;
using kelo::corelib::CXmlParser;
using kelo::corelib::CXmlParserSp;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;

namespace {

using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CXmlSource> Source(const std::string& bytes) {
  return new CXmlSourceSafeArray(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
}

// The tree as one line: name, attributes in brackets, value after "=", children in braces.
std::string Shape(CXmlElement* element) {
  // A missing tree becomes a text of its own, so a failed comparison prints it instead of
  // crashing.
  if (element == nullptr) return "null";
  std::string text(element->GetName());
  CManagedObjectPtr<CXmlAttribute> attribute;
  CManagedObjectPtr<CXmlElement> root(element);  // keep alive while walking
  CManagedObjectPtr<CXmlValue> value;
  element->GetValueObject(value);
  if (value) text += "=" + std::string(value->GetText());
  CManagedObjectPtr<CXmlElements> children;
  element->GetChildren(children);
  // Braces appear only when the element has a child list, so "r" and "r{c;}" tell a leaf from a
  // parent.
  if (children) {
    text += "{";
    CManagedObjectPtr<CXmlElement> child;
    for (bool more = children->GetFirst(child); more; more = children->GetNext(child)) text += Shape(child) + ";";
    text += "}";
  }
  return text;
}

std::string Attributes(CXmlElement* element) {
  std::string text;
  CManagedObjectPtr<CXmlAttribute> attribute;
  // Only these three names are looked up, in this order. The result does not depend on the order
  // in the document, and a case that uses another attribute name must add it here.
  for (const char* name : {"a", "b", "x"}) {
    if (element->FindAttribute(name, attribute)) text += std::string(name) + "=" + std::string(attribute->GetValue()) + ";";
  }
  return text;
}

TEST(XmlParserTest, BuildsTreeWithAnsiTexts) {
  // Text pieces around children are not joined: the last one replaces those before it. With "t"
  // before the child and "u" after it the value is "u", and in the indented document it is the
  // line feed before the closing tag. The expected texts are in the Windows code page, so the euro
  // sign, 8364, is the single byte 80, and the omega, which has no place there, is "?".
  struct Case {
    std::string document;
    std::string shape;
    std::string rootAttributes;
  } cases[] = {
      {"<r x=\"\xC3\xA4\"><c>1</c></r>", "r{c=1;}", "x=\xE4;"},
      {"<r>\n  <c>1</c>\n</r>\n", "r=\n{c=1;}", ""},
      {"<r b=\"2\" a=\"1\"/>", "r", "a=1;b=2;"},
      {"<r>t<c/>u</r>", "r=u{c;}", ""},
      // Texts are UTF-8 like attributes; references keep their whole value
      // and a character the code page lacks becomes "?".
      {"<r x=\"&#8364;&#x263A;\">\xC3\xA4&#228;&#X41;&#x3A9;</r>", "r=\xE4\xE4" "A?", "x=\x80?;"},
      {"\xEF\xBB\xBF<r/>", "r", ""},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><r/>", "r", ""},
  };
  for (const auto& c : cases) {
    CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
    ASSERT_TRUE(parser->Parse(Source(c.document))) << c.document;
    EXPECT_EQ(Shape(parser->GetRoot()), c.shape) << c.document;
    EXPECT_EQ(Attributes(parser->GetRoot()), c.rootAttributes) << c.document;
  }
}

TEST(XmlParserTest, FailedParseHandsOutNoTreeOfItsOwn) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<e>";
  // One character above the limit, the smallest token that must be refused.
  const std::string hugeAttribute = "<r a=\"" + std::string(kelo::xmlsp::Parser::kMaxTokenLength + 1, 'x') + "\"/>";
  const std::string cases[] = {
      "",                                    // nothing read
      "<r><c>1</c>",                         // cut short
      "<r/><s/>",                            // a root completed before the error
      "<r></r><",                            //
      "<?xml version=\"1.0\"?>",             // no root at all
      "<r>&bogus;</r>",                      // bad entities
      "<r>&#1;</r>",                         //
      "<r a=\"1></r>",                       //
      "<r>\xE4</r>",                         // Windows-1252, not UTF-8
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>x</r>",
      std::string("\xFF\xFE<\0r\0/\0>\0", 10),  // UTF-16
      std::string("<r>\0</r>", 8),           //
      deep,
      hugeAttribute,
  };
  for (const auto& document : cases) {
    CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
    // A first good parse gives the parser a root. Each bad document must leave exactly that root
    // in place, even when it had completed an element of its own before the error.
    ASSERT_TRUE(parser->Parse(Source("<old/>")));
    EXPECT_FALSE(parser->Parse(Source(document))) << document.substr(0, 40);
    EXPECT_EQ(Shape(parser->GetRoot()), "old") << document.substr(0, 40);
  }
}

class MarkedParser : public CXmlParserSp {
 public:
  // Returning true tells the parser to look for the marker and to begin the document where it is
  // found, here behind the response header and its blank line.
  bool GetStartMarker(CString& marker) override {
    marker = "<r";
    return true;
  }
};

TEST(XmlParserTest, StartMarkerSkipsLeadingData) {
  CManagedObjectPtr<MarkedParser> parser = new MarkedParser;
  EXPECT_TRUE(parser->Parse(Source("HTTP/1.1 200 OK\r\n\r\n<r><c/></r>")));
  EXPECT_EQ(Shape(parser->GetRoot()), "r{c;}");
  // Data without the marker holds no document: no root, and not the last one.
  EXPECT_TRUE(parser->Parse(Source("no document")));
  EXPECT_EQ(parser->GetRoot(), nullptr);
}

class RefusingParser : public CXmlParserSp {
 public:
  // The element being judged is on top of the stack when the hook is called.
  bool AcceptElement(CXmlElementStack* stack) override { return stack->Top()->GetName() != "skip"; }
  bool AcceptAttribute(CXmlAttribute* attribute, CXmlElement*, CXmlElementStack*) override {
    return attribute->GetName() != "b";
  }
};

TEST(XmlParserTest, RefusedElementsAndAttributesAreDropped) {
  CManagedObjectPtr<RefusingParser> parser = new RefusingParser;
  EXPECT_TRUE(parser->Parse(Source("<r a=\"1\" b=\"2\"><c/><skip><d/></skip><e/></r>")));
  // "d" is not refused itself but disappears with its parent "skip"; the siblings before and after
  // stay in order.
  EXPECT_EQ(Shape(parser->GetRoot()), "r{c;e;}");
  EXPECT_EQ(Attributes(parser->GetRoot()), "a=1;");
  EXPECT_TRUE(parser->Parse(Source("<skip/>")));  // a refused root leaves no root
  EXPECT_EQ(parser->GetRoot(), nullptr);
}

class CountingSource : public CXmlSourceSafeArray {
 public:
  using CXmlSourceSafeArray::CXmlSourceSafeArray;
  // Whatever length the parser asks for, the source is asked for 10 bytes. That turns a full read
  // into a partial one, which gives nothing, and the parse below must then fail.
  long Read(CString& data, long) override { return CXmlSourceSafeArray::Read(data, 10); }
};

TEST(XmlParserTest, ByteArraySourceServesOnlyWholeArrays) {
  CString data;
  EXPECT_EQ(Source("<r/>")->Read(data, -1), 4);
  EXPECT_EQ(data, "<r/>");
  // Only -1 asks for the whole array. A length is refused even when, as here, it equals the
  // array's size of 4.
  EXPECT_EQ(Source("<r/>")->Read(data, 4), 0);
  EXPECT_EQ(Source("")->Read(data, -1), 0);

  // An initialised variant is empty and holds no byte array, so the source built from it has
  // nothing to give.
  VARIANT text;
  VariantInit(&text);
  EXPECT_EQ(CManagedObjectPtr<CXmlSource>(new CXmlSourceSafeArray(text))->Read(data, -1), 0);

  const std::string document = "<r/>";
  CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
  CManagedObjectPtr<CXmlSource> counted =
      new CountingSource(reinterpret_cast<const BYTE*>(document.data()), static_cast<ULONG>(document.size()));
  EXPECT_FALSE(parser->Parse(counted));
  EXPECT_FALSE(parser->Parse(nullptr));
  // CXmlParser alone reads no document, not even one that CXmlParserSp accepts.
  CManagedObjectPtr<CXmlParser> base = new CXmlParser;
  EXPECT_FALSE(base->Parse(Source("<r/>")));
}

TEST(XmlParserTest, StringSourceGivesItsWholeTextOnEveryFullRead) {
  CString data = "left alone";
  CManagedObjectPtr<CXmlSource> empty = new CXmlSourceString("");
  // A full read of an empty text clears the caller's string, whereas the partial read below leaves
  // it as it was. A return of 0 alone does not tell the two apart.
  EXPECT_EQ(empty->Read(data, -1), 0);
  EXPECT_EQ(data, "");

  CManagedObjectPtr<CXmlSource> source = new CXmlSourceString("<r a=\"1\"/>");
  data = "left alone";
  EXPECT_EQ(source->Read(data, 100), 0);
  EXPECT_EQ(data, "left alone");
  // The source keeps no read position: the second pass gives the same 10 characters, which is also
  // why one source can be parsed twice below.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(source->Read(data, -1), 10);
    EXPECT_EQ(data, "<r a=\"1\"/>");
  }
  CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
  EXPECT_TRUE(parser->Parse(source));
  EXPECT_TRUE(parser->Parse(source));
}

}  // namespace
