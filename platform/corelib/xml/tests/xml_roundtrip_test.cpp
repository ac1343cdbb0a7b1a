// The writer's documents as libxml2 reads them: xmllint parses each one and
// writes it back in canonical form, which must parse to the tree written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/xml/xml_parser.h"

using kelo::corelib::CXmlAttribute;
using kelo::corelib::CXmlElements;
using kelo::corelib::CXmlSourceSafeArray;
using kelo::corelib::CXmlValue;

using kelo::corelib::CXmlDump;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlParserSp;
using kelo::corelib::CXmlSource;

namespace {

using kelo::corelib::CManagedObjectPtr;

// The tests that run this program assert that it exists, so a machine without it fails them
// instead of passing silently.
constexpr const char* kXmllint = "/usr/bin/xmllint";

class StringDump : public CXmlDump {
 public:
  bool Write(LPCSTR text) override {
    out += text;
    return true;
  }
  std::string out;
};

// Name, attributes by name, value and children, in one line.
std::string Describe(CXmlElement* element) {
  std::string text = "<" + std::string(element->GetName());
  std::vector<std::pair<std::string, std::string>> attributes;
  CManagedObjectPtr<CXmlAttribute> attribute;
  // The names are looked up in a fixed order because canonical XML sorts attributes, and the order
  // of writing must not count as a difference. An attribute under a name not listed here would not
  // be compared, so a new one in SampleTree belongs in this list too.
  for (const char* name : {"amp", "blank", "high", "n", "quote"}) {
    if (element->FindAttribute(name, attribute)) attributes.emplace_back(name, attribute->GetValue().str());
  }
  for (const auto& [name, value] : attributes) text += " " + name + "=[" + value + "]";
  CManagedObjectPtr<CXmlValue> value;
  element->GetValueObject(value);
  // The brackets make blanks at either end of a value visible in the comparison.
  if (value) text += " value=[" + value->GetText().str() + "]";
  CManagedObjectPtr<CXmlElements> children;
  element->GetChildren(children);
  CManagedObjectPtr<CXmlElement> child;
  if (children) {
    for (bool more = children->GetFirst(child); more; more = children->GetNext(child)) text += Describe(child);
  }
  return text + ">";
}

CManagedObjectPtr<CXmlElement> Parsed(const std::string& document) {
  CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
  CManagedObjectPtr<CXmlSource> source =
      new CXmlSourceSafeArray(reinterpret_cast<const BYTE*>(document.data()), static_cast<ULONG>(document.size()));
  if (!parser->Parse(source)) return nullptr;
  // The managed pointer returned takes hold of the root before the local parser is released, so
  // the tree outlives its parser.
  return parser->GetRoot();
}

// A tree with every character the writer must escape or convert.
CManagedObjectPtr<CXmlElement> SampleTree() {
  // Beside the five characters of markup this holds a tab, a CR LF and a lone LF position at risk:
  // readers turn a raw CR LF into LF, and raw tabs and line ends in attributes into blanks.
  const char* tricky = "a<b>&c\"d'e\tf\r\ng";
  CManagedObjectPtr<CXmlElement> root = new CXmlElement("doc");
  root->AddAttribute(new CXmlAttribute("amp", tricky));
  root->AddAttribute(new CXmlAttribute("high", "\xE4\xDF\x80\xA0"));  // ä ß € nbsp in Windows-1252
  root->AddAttribute(new CXmlAttribute("blank", "  two  blanks "));
  CXmlElement* leaf = root->AddChild(new CXmlElement("leaf"));
  leaf->SetValue(new CXmlValue(CString(tricky)));
  leaf->AddAttribute(new CXmlAttribute("n", -5L));
  CXmlElement* mixed = root->AddChild(new CXmlElement("mixed"));
  // The blanks at both ends belong to the value, and the element has a child as well, so
  // indentation must not creep in beside the text.
  mixed->SetValue(new CXmlValue(CString(" \xE4 text ")));
  mixed->AddChild(new CXmlElement("inner"))->AddChild(new CXmlElement("deeper"));
  CXmlElement* list = root->AddChild(new CXmlElement("list"));
  // The braces widen the int to long, which picks the constructor for numbers; the items get 0, 1
  // and 2.
  for (int i = 0; i < 3; ++i) list->AddChild(new CXmlElement("item"))->AddAttribute(new CXmlAttribute("n", long{i}));
  root->AddChild(new CXmlElement("empty"));
  return root;
}

// Runs xmllint over the document; its canonical output, or nothing when it
// refused the document.
bool Canonical(const std::string& document, std::string& output) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's document.
  const auto path = std::filesystem::temp_directory_path() /
                    ("corelib_xml_roundtrip_" + std::to_string(::getpid()) + ".xml");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before xmllint opens it.
  std::ofstream(path, std::ios::binary) << document;
  // "--noblanks" drops text nodes made only of blanks, which removes the indentation. Error
  // messages go into the same pipe, so a failing assertion can print them.
  const std::string command = std::string(kXmllint) + " --noblanks --c14n '" + path.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  size_t count;
  output.clear();
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  // The pipe has been read to its end by now, so xmllint cannot hang on a full pipe. Closing waits
  // for it to exit, and only then is the file removed.
  const int status = ::pclose(pipe);
  std::filesystem::remove(path);
  return status == 0;
}

TEST(XmlRoundTripTest, XmllintReadsTheTreeThatWasWritten) {
  ASSERT_TRUE(std::filesystem::exists(kXmllint)) << "package libxml2-utils is missing";
  auto tree = SampleTree();
  const std::string expected = Describe(tree);
  // Both layouts are held against one description: indentation may change the bytes but not the
  // tree read back.
  for (DWORD flags : {DWORD{0}, CXmlDump::kIndent}) {
    StringDump dump;
    dump.SetFlags(flags);
    tree->Write(&dump, 0);
    std::string canonical;
    ASSERT_TRUE(Canonical(dump.out, canonical)) << canonical << "\n" << dump.out;
    auto peer = Parsed(canonical);
    ASSERT_TRUE(peer) << canonical;
    EXPECT_EQ(Describe(peer), expected) << "flags " << flags << "\n" << dump.out;
  }
}

TEST(XmlRoundTripTest, OwnParserReadsTheFlatDocumentBack) {
  auto tree = SampleTree();
  StringDump dump;
  // Written without indentation on purpose: this parser keeps blank text as a value, so line feeds
  // between the elements would show up as values that the tree never had.
  tree->Write(&dump, 0);
  auto back = Parsed(dump.out);
  ASSERT_TRUE(back);
  EXPECT_EQ(Describe(back), Describe(tree));
}

TEST(XmlRoundTripTest, OwnParserReadsRawCloseBracketsInTextAsXmllintDoes) {
  ASSERT_TRUE(std::filesystem::exists(kXmllint)) << "package libxml2-utils is missing";
  // Valid XML that writers other than ours may write: ">" needs no escape.
  const std::string document = "<doc><leaf n=\"1\">a > b>>c&gt;></leaf><empty/></doc>";
  // Canonical form writes ">" in text as an entity, so the two parses below reach the same value
  // by different ways, one from raw brackets and one from escaped ones.
  std::string canonical;
  ASSERT_TRUE(Canonical(document, canonical)) << canonical;
  auto raw = Parsed(document);
  auto peer = Parsed(canonical);
  ASSERT_TRUE(raw);
  ASSERT_TRUE(peer) << canonical;
  // The value is "a > b>>c" followed by two brackets, the first from the entity and the second
  // raw.
  EXPECT_EQ(Describe(raw), "<doc<leaf n=[1] value=[a > b>>c>>]><empty>>");
  EXPECT_EQ(Describe(raw), Describe(peer));
}

}  // namespace
