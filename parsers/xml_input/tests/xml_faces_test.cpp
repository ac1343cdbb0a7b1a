/*
 * Tests the two ways tokens leave the XML reader, and the path helpers beside them. The parse data
 * takes chunks through Append and is drained afterwards through NextToken, while the token
 * assembly takes a chunk and answers with a token in the same call. Small subclasses turn element
 * events into text tokens, which are compared in their described form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "parsers/xml_input/token_assembly_xml.h"
#include "parsers/xml_input/xml_tag_map.h"
#include "parsers/xml_input/xml_tag_stack.h"

using kelo::parsers::CParseData;
using kelo::parsers::CParseDataXmlExt;
using kelo::parsers::CTokenAssemblyXml;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CXmlTagMap;
using kelo::parsers::CXmlTagStack;

namespace {

using kelo::corelib::MakeManaged;

// Queues one text token per element end, named by the element's path.
class PathParseData : public CParseDataXmlExt {
 public:
  PathParseData() : CParseDataXmlExt(kelo::parsers::xml_input::kXmlSkipUtf8Bom) {}

 protected:
  bool OnElementStart(const std::string& name, const Attributes&) override {
    stack_.Push(name);
    return true;
  }
  bool OnElementText(const std::string&) override { return true; }
  bool OnElementEnd(const std::string&) override {
    // The path is read before the pop because it must still contain the closing element: at the
    // end of b inside a it is "a|b", after the pop only "a".
    EmitValue(CTokenValueText(stack_.GetPath().c_str()));
    stack_.Pop();
    return true;
  }
  bool OnXmlReset() override {
    // A broken document leaves its unclosed names on the stack; without this, the next document's
    // root would be reported beneath them.
    stack_.Clear();
    return true;
  }

 private:
  CXmlTagStack stack_;
};

using kelo::parsers::regex::testing::Describe;

std::vector<std::string> Texts(CParseData& data) {
  // Draining stops at the first empty token, so a second call returns only what was queued since
  // the first.
  std::vector<std::string> texts;
  while (CTokenPtr token = data.NextToken(nullptr)) texts.push_back(Describe(token));
  return texts;
}

// The parse data's elements in path order, across chunks; a broken
// document gives one log line with the parser's fault and the next document
// is read from its root.
TEST(XmlFacesTest, ParseDataQueuesWhatTheSubclassMakes) {
  auto data = MakeManaged<PathParseData>();
  std::vector<std::string> log;
  kelo::parsers::CParserLog parserLog;
  parserLog.SetSink([&](const std::string& line) { log.push_back(line); });
  data->SetLog(&parserLog);
  const std::string first = "\xEF\xBB\xBF<?xml version=\"1.0\"?><a><b>1</b><c";
  data->Append(reinterpret_cast<const BYTE*>(first.data()), first.size());
  // The first chunk ends inside the tag c, which this one completes. The end tag z does not match
  // the open y, so neither y nor x gives a token.
  const std::string rest = "/></a><?xml version=\"1.0\"?><x><y></z></x>";
  data->Append(reinterpret_cast<const BYTE*>(rest.data()), rest.size());
  EXPECT_EQ(Texts(*data), (std::vector<std::string>{"12=a|b", "12=a|c", "12=a"}));
  ASSERT_EQ(log.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check; the column is left open.
  EXPECT_EQ(log[0].rfind("XML fault 10 at line 1, column ", 0), 0u) << log[0];
  const std::string next = "<?xml version=\"1.0\"?><n/>";
  data->Append(reinterpret_cast<const BYTE*>(next.data()), next.size());
  EXPECT_EQ(Texts(*data), (std::vector<std::string>{"12=n"}));
  EXPECT_EQ(data->GetLength(), 0u);
}

class ElementAssembly : public CTokenAssemblyXml {
 protected:
  bool OnTagOpen(const std::string& name, const Attributes&) override {
    // Only opening tags make a token here, so a chunk holding nothing but text shows the Nop case.
    EmitValue(CTokenValueText(name.c_str()));
    return true;
  }
};

// Every chunk gives a token: the subclass's, or one Nop; a null chunk none.
TEST(XmlFacesTest, TokenAssemblyAnswersEveryChunk) {
  auto assembly = MakeManaged<ElementAssembly>();
  unsigned consumed = 0;
  struct Step {
    const char* bytes;
    const char* token;  // null for none
  } steps[] = {
      {"<root>te", "12=root"}, {"xt still", "25=false"}, {"", "25=false"}, {nullptr, nullptr}, {"<child/>", "12=child"},
  };
  // The steps share one assembly and their order matters: root stays open from the first, the
  // second continues its text, and child opens inside it. An empty chunk still gets a Nop, unlike
  // a null one.
  for (const auto& step : steps) {
    const char* bytes = step.bytes;
    unsigned length = bytes != nullptr ? static_cast<unsigned>(std::char_traits<char>::length(bytes)) : 0;
    CTokenPtr token = assembly->NextToken(bytes, length, consumed);
    if (step.token == nullptr) {
      EXPECT_FALSE(token);
      continue;
    }
    ASSERT_TRUE(token) << bytes;
    EXPECT_EQ(Describe(token), step.token) << bytes;
    // The whole chunk counts as consumed even when it ends in the middle of a text.
    EXPECT_EQ(consumed, length);
  }
}

TEST(XmlFacesTest, TagStackAndMapAddressElementsByPath) {
  CXmlTagStack stack;
  EXPECT_EQ(stack.GetPath(), "");
  for (const char* name : {"Logger_Report", "Header_Data", "Cycle"}) stack.Push(name);
  // Ignoring a name after it was pushed still works, and only for the path asked for with true;
  // the plain path keeps it.
  stack.AddIgnored("Header_Data");
  EXPECT_EQ(stack.GetPath(), "Logger_Report|Header_Data|Cycle");
  EXPECT_EQ(stack.GetPath(true), "Logger_Report|Cycle");
  stack.Pop();
  EXPECT_EQ(stack.GetPath(), "Logger_Report|Header_Data");

  CXmlTagMap map;
  map.AddTag("a|b", 7);
  // Two paths may share one number. Looking up 7 then gives the path added last, "a|c", while
  // "a|b" still maps to 7.
  map.AddTag("a|c", 7);
  EXPECT_EQ(map.GetId("a|b"), 7);
  // Paths are compared with case, so "A|b" is unknown.
  EXPECT_EQ(map.GetId("A|b"), CXmlTagMap::kUnknown);
  EXPECT_EQ(map.GetPath(7), "a|c");
  EXPECT_EQ(map.GetPath(8), "");
}

}  // namespace
