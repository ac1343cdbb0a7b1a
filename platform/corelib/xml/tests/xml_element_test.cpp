/*
 * Builds small element trees by hand and checks what the writer, the attribute list, the visitor
 * walk, the ancestor search and the element stack make of them. Written turns a tree into text
 * through a StringDump, whose flags choose the layout, and Element makes a node with or without a
 * value. AddChild returns the child it was given, which lets the tests chain calls down the tree;
 * the raw pointers kept from it are valid only while the parent or another managed pointer holds
 * the child.
 */
#include "platform/corelib/xml/xml_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kelo::corelib::CXmlDump;
using kelo::corelib::CXmlValue;
using kelo::corelib::CXmlVisitor;

using kelo::corelib::CXmlAttribute;
using kelo::corelib::CXmlAttributes;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;

namespace {

using kelo::corelib::CManagedObjectPtr;

class StringDump : public CXmlDump {
 public:
  explicit StringDump(DWORD flags) { SetFlags(flags); }
  bool Write(LPCSTR text) override {
    out += text;
    return true;
  }
  std::string out;
};

std::string Written(CXmlElement* element, DWORD flags) {
  StringDump dump(flags);
  element->Write(&dump, 0);
  return dump.out;
}

// Without a value argument the element gets no value object at all, which is not the same as an
// empty value.
CManagedObjectPtr<CXmlElement> Element(LPCSTR name, LPCSTR value = nullptr) {
  CManagedObjectPtr<CXmlElement> element = new CXmlElement(name);
  if (value != nullptr) element->SetValue(new CXmlValue(CString(value)));
  return element;
}

TEST(XmlElementTest, WritesEscapedUtf8WithLayoutOnlyBetweenElements) {
  auto empty = Element("r");
  empty->AddAttribute(new CXmlAttribute("x", "a<b"));
  auto withValue = Element("a", "t");
  withValue->AddChild(Element("b"));
  auto nested = Element("r");
  // The attribute lands on "c", not on "nested", because AddChild hands back the child; in the
  // next statement "e" becomes a child of "d" in the same way.
  nested->AddChild(Element("c", "\xE4 & \"q\""))->AddAttribute(new CXmlAttribute("n", 7L));
  nested->AddChild(Element("d"))->AddChild(Element("e"));
  auto attributes = Element("r");
  // Tab, CR and LF must be written as character references: an XML reader turns them into blanks
  // when they stand raw in an attribute value, and the original text would be lost.
  attributes->AddAttribute(new CXmlAttribute("v", "'1'\t\r\n>"));
  // Flag 1 adds two blanks per level and a line feed after each element, but only where the parent
  // has no value. That is why "b" stays directly behind the "t" of its parent in both layouts.
  struct Case {
    CXmlElement* element;
    DWORD flags;
    const char* text;
  } cases[] = {
      {empty, 0, "<r x=\"a&lt;b\"/>"},
      {empty, 1, "<r x=\"a&lt;b\"/>\n"},
      // A value keeps its place on the tag's line: layout around it would
      // become part of it for every reader.
      {withValue, 0, "<a>t<b/></a>"},
      {withValue, 1, "<a>t<b/></a>\n"},
      {nested, 0, "<r><c n=\"7\">\xC3\xA4 &amp; &quot;q&quot;</c><d><e/></d></r>"},
      {nested, 1, "<r>\n  <c n=\"7\">\xC3\xA4 &amp; &quot;q&quot;</c>\n  <d>\n    <e/>\n  </d>\n</r>\n"},
      {attributes, 0, "<r v=\"&apos;1&apos;&#x9;&#xd;&#xa;&gt;\"/>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.element, c.flags), c.text);
}

TEST(XmlElementTest, AttributesAreFoundByExactName) {
  auto element = Element("e");
  EXPECT_FALSE(element->SetAttribute("a", "1"));  // no attribute list yet
  element->AddAttribute(new CXmlAttribute("Name", "first"));
  EXPECT_TRUE(element->SetAttribute("a", "1"));
  // The second call replaces the "1" instead of adding another "a", so 42 is found below.
  // AddAttribute does not look for the name, and both "Name" entries stay, the first one being
  // found.
  EXPECT_TRUE(element->SetAttribute("a", 42L));
  element->AddAttribute(new CXmlAttribute("Name", "second"));
  EXPECT_EQ(element->GetAttribute("a"), "42");
  EXPECT_EQ(element->GetAttribute("Name"), "first");
  EXPECT_EQ(element->GetAttribute("name"), "");
  CManagedObjectPtr<CXmlAttribute> found;
  EXPECT_TRUE(element->FindAttribute("a", found));
  EXPECT_EQ(found->GetValueInt(), 42);
  // A failed search also clears the pointer passed in, so the attribute found before cannot be
  // mistaken for a result.
  EXPECT_FALSE(element->FindAttribute("b", found));
  EXPECT_FALSE(found);

  CXmlAttribute attribute("n", "-12abc");
  EXPECT_EQ(attribute.GetValueInt(), -12);
  // The value exceeds a signed 32-bit number; it must be written as unsigned, not as -1.
  attribute.SetValue(4294967295UL);
  EXPECT_EQ(attribute.GetValue(), "4294967295");
  attribute.SetValue("x");
  EXPECT_EQ(attribute.GetValueInt(), 0);
}

TEST(XmlElementTest, AttributeListKeepsOrderAndRemovesFirstMatch) {
  CManagedObjectPtr<CXmlAttributes> list = new CXmlAttributes;
  list->Add(new CXmlAttribute("b", "1"));
  // A null is not stored; the loop below dereferences each entry it gets.
  list->Add(nullptr);
  list->Add(new CXmlAttribute("a", "2"));
  list->Add(new CXmlAttribute("b", "3"));
  EXPECT_TRUE(list->Remove("b"));
  EXPECT_FALSE(list->Remove("c"));
  std::string seen;
  CManagedObjectPtr<CXmlAttribute> attribute;
  // GetNext continues from the attribute in the pointer and clears it at the end of the list, so
  // the pointer is both the position and the result.
  for (bool more = list->GetFirst(attribute); more; more = list->GetNext(attribute)) {
    seen += std::string(attribute->GetName()) + "=" + std::string(attribute->GetValue()) + ";";
  }
  EXPECT_EQ(seen, "a=2;b=3;");
  EXPECT_FALSE(attribute);
}

class RecordingVisitor : public CXmlVisitor {
 public:
  bool VisitElement(CXmlElement* element) override {
    log += "visit " + std::string(element->GetName()) + ";";
    // stopAt is empty at first, and since no element here has an empty name, nothing is refused
    // until a test sets it.
    return element->GetName() != stopAt;
  }
  void BeginElement(CXmlElement* element) override { log += "begin " + std::string(element->GetName()) + ";"; }
  void EndElement(CXmlElement* element) override { log += "end " + std::string(element->GetName()) + ";"; }
  std::string log;
  CString stopAt;
};

TEST(XmlElementTest, VisitorStopsAtFirstRefusal) {
  auto root = Element("r");
  root->AddChild(Element("a"))->AddChild(Element("a1"));
  root->AddChild(Element("b"));
  CManagedObjectPtr<RecordingVisitor> visitor = new RecordingVisitor;
  EXPECT_TRUE(root->Accept(visitor));
  // An element is begun before it is visited and ended after its children, so begin and end calls
  // nest like the tags.
  EXPECT_EQ(visitor->log, "begin r;visit r;begin a;visit a;begin a1;visit a1;end a1;end a;begin b;visit b;end b;end r;");
  visitor->log.clear();
  visitor->stopAt = "a";
  EXPECT_FALSE(root->Accept(visitor));
  // The refusal at "a" skips its child "a1" and the sibling "b", yet the elements already begun,
  // "a" and "r", still get their end call. Visitors can therefore rely on pairs even when a walk
  // is cut short.
  EXPECT_EQ(visitor->log, "begin r;visit r;begin a;visit a;end a;end r;");
  EXPECT_TRUE(root->Accept(nullptr));
}

TEST(XmlElementTest, AncestorsAreFoundByClassWithinLevels) {
  auto top = Element("top");
  top->AddAttribute(new CXmlAttribute("Class", "K"));
  CXmlElement* middle = top->AddChild(Element("middle"));
  CXmlElement* leaf = middle->AddChild(Element("leaf"));
  EXPECT_EQ(leaf->GetParent(), middle);
  EXPECT_EQ(top->GetParent(), nullptr);
  // The parent is examined even with 0 levels, as "middle" shows. The grandparent is reached with
  // 2 levels and not with 1, as "leaf" shows. The element's own class does not count, so "top"
  // finds nothing, and a null element gives no match.
  struct Case {
    CXmlElement* element;
    int levels;
    bool found;
  } cases[] = {{leaf, 0, false}, {leaf, 1, false}, {leaf, 2, true}, {middle, 0, true}, {top, 5, false}, {nullptr, 5, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CXmlElement::HasAncestorOfClass(c.element, "K", c.levels), c.found) << c.levels;
    EXPECT_EQ(CXmlElement::FindAncestorOfClass(c.element, "K", c.levels), c.found ? top.Get() : nullptr);
  }
  EXPECT_FALSE(CXmlElement::HasAncestorOfClass(leaf, "k", 9));  // no GUID: the text as it stands

  // A class written in small letters is the GUID it names.
  auto stage = Element("stage");
  stage->AddAttribute(new CXmlAttribute("Class", "{e66b7db1-e1e8-4b8d-a389-ee1989bda8d1}"));
  CXmlElement* entry = stage->AddChild(Element("entry"));
  EXPECT_EQ(CXmlElement::FindAncestorOfClass(entry, "{E66B7DB1-E1E8-4B8D-A389-EE1989BDA8D1}", 1), stage.Get());
}

TEST(XmlElementTest, ChildOutlivingItsParentForgetsIt) {
  CManagedObjectPtr<CXmlElement> child;
  {
    // The only other reference to the parent ends with this block, while the managed pointer
    // outside keeps the child alive. Its link to the parent must then be null, or GetParent would
    // return a dead object.
    auto parent = Element("p");
    child = parent->AddChild(Element("c"));
    EXPECT_EQ(child->GetParent(), parent.Get());
  }
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(Element("x")->AddChild(nullptr), nullptr);
}

TEST(XmlElementTest, StackTopAndBottom) {
  CXmlElementStack stack;
  // An empty stack answers with false or null, so callers may ask without checking the count
  // first.
  EXPECT_FALSE(stack.Pop());
  EXPECT_EQ(stack.Top(), nullptr);
  auto a = Element("a");
  auto b = Element("b");
  stack.Push(a);
  stack.Push(b);
  EXPECT_EQ(stack.Top(), b.Get());
  EXPECT_EQ(stack.Bottom(), a.Get());
  EXPECT_TRUE(stack.Pop());
  EXPECT_EQ(stack.GetCount(), 1);
  stack.Clear();
  EXPECT_EQ(stack.Bottom(), nullptr);
}

}  // namespace
