// The XML lexer as a token assembly's subclass sees it: declarations and
// byte-order marks inside a stream of documents, elements cut over chunks,
// a hook that refuses an end, malformed chunks in the middle of a document,
// the work a malformed chunk costs and the cap on device texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/token_assembly_xml.h"

using kelo::parsers::CLexerXml;
using kelo::parsers::CTokenAssemblyXml;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkNop;

namespace {

using kelo::parsers::xml_input::CXmlInput;
using kelo::parsers::xml_input::FeedReport;
using kelo::corelib::MakeManaged;

// Every hook as one line; the end of an element named `refused` is refused.
class HookRecorder : public CLexerXml {
 public:
  explicit HookRecorder(std::uint32_t options, std::string refused = {})
      : CLexerXml(options), refused_(std::move(refused)) {
    SetFaultLog(&log_);
    log_.SetSink([this](const std::string& text) { reports.push_back(text); });
  }

  FeedReport FeedReported(const std::string& bytes) { return GetInput().Feed(bytes.data(), bytes.size()); }
  void SetTextCap(std::size_t bytes) { GetInput().SetTextCap(bytes); }

  std::vector<std::string> lines;
  std::vector<std::string> reports;

 protected:
  bool OnReset() override {
    lines.push_back("start");
    return true;
  }
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    std::string line = "<" + name;
    for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
    lines.push_back(line);
    return true;
  }
  bool OnText(const std::string& text) override {
    lines.push_back("'" + text + "'");
    return true;
  }
  bool OnTagClose(const std::string& name) override {
    lines.push_back("/" + name);
    return name != refused_;
  }

 private:
  std::string refused_;
  kelo::parsers::CParserLog log_;
};

using Lines = std::vector<std::string>;

Lines Hooks(std::uint32_t options, const std::vector<std::string>& chunks, const std::string& refused = {}) {
  auto lexer = MakeManaged<HookRecorder>(options, refused);
  for (const std::string& chunk : chunks) EXPECT_TRUE(lexer->Feed(chunk.data(), chunk.size()));
  return lexer->lines;
}

const std::string kBom = "\xEF\xBB\xBF";

// The hooks each sequence of chunks gives, by option.
TEST(LexerXmlTest, HooksOfChunkSequences) {
  struct Case {
    const char* what;
    std::uint32_t options;
    std::vector<std::string> chunks;
    const char* refused;
    Lines hooks;
  } cases[] = {
      // A declaration inside an open document begins a new one with or
      // without the reset bit: the open "a" never swallows "b".
      {"declaration in an open document, reset bit", 0x1, {"<a><x>1</x>", "<?xml version=\"1.0\"?><b>2</b>"}, "",
       {"<a", "<x", "'1'", "/x", "start", "<b", "'2'", "/b"}},
      {"declaration in an open document, no bit", 0, {"<a><x>1</x>", "<?xml version=\"1.0\"?><b>2</b>"}, "",
       {"<a", "<x", "'1'", "/x", "start", "<b", "'2'", "/b"}},
      // A reader of wrapped documents reads the declaration inside the open
      // wrapper, its mark dropped with 0x2, and the wrapper closes after it.
      {"declaration inside a wrapper", kelo::parsers::xml_input::kXmlDeclarationsInElements | 0x10000 | 0x2,
       {"<w>", kBom + "<?xml version=\"1.0\"?>", "<b>2</b></w><v/>"}, "", {"<w", "<b", "'2'", "/b", "/w", "<v", "/v"}},
      // A mark before the declaration: dropped with 0x2; without it the
      // mark is a fault outside any element, and the declaration that
      // follows still begins the document.
      {"mark before a declaration, 0x2", 0x2, {kBom + "<?xml version=\"1.0\"?><r v=\"1\">t</r>"}, "",
       {"start", "<r v=1", "'t'", "/r"}},
      {"mark before a declaration, no bit", 0, {kBom + "<?xml version=\"1.0\"?><r v=\"1\">t</r>"}, "",
       {"start", "<r v=1", "'t'", "/r"}},
      {"mark and declaration cut apart, 0x2", 0x2, {"<a/>" + kBom.substr(0, 2), kBom.substr(2) + "<?x", "ml version=\"1.0\"?><r/>"},
       "", {"<a", "/a", "start", "<r", "/r"}},
      // An element cut anywhere gives its hooks once its chunk completes it.
      {"an element over two chunks", 0, {"<r><va", "l a=\"1\">4", "2</val></r>"}, "",
       {"<r", "<val a=1", "'42'", "/val", "/r"}},
      // A refused end stops the chunk's parse there; the rest of the chunk
      // and the later chunks still arrive.
      {"a hook refuses an end", 0, {"<r><x>1</x><y>2</y>", "<z>3</z></r>"}, "x",
       {"<r", "<x", "'1'", "/x", "<y", "'2'", "/y", "<z", "'3'", "/z", "/r"}},
      // A malformed chunk in the middle of a document: the faults are passed
      // over and the elements after them arrive, in that chunk and later.
      {"a malformed chunk in the middle", 0, {"<r><a>1</a>", "<b>2</b><<>&;<c>3</c>", "<d>4</d></r>"}, "",
       {"<r", "<a", "'1'", "/a", "<b", "'2'", "/b", "<c", "'3'", "/c", "<d", "'4'", "/d", "/r"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hooks(c.options, c.chunks, c.refused), c.hooks) << c.what;
  }
}

// A chunk without a complete element gives the state engine one Nop.
TEST(LexerXmlTest, AChunkWithoutAnElementGivesOneNop) {
  auto assembly = MakeManaged<CTokenAssemblyXml>();
  unsigned consumed = 0;
  const std::string partial = "<root><val";
  CTokenPtr token = assembly->NextToken(partial.data(), static_cast<unsigned>(partial.size()), consumed);
  ASSERT_TRUE(token);
  EXPECT_EQ(consumed, partial.size());
  auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
  ASSERT_NE(generic, nullptr);
  EXPECT_NE(generic->ByKind().Find(tvkNop), nullptr);
  EXPECT_FALSE(assembly->PopToken()) << "one token, no more";
}

// However many faults a chunk holds, the parser steps through each of its
// bytes at most once; where the hundred resumptions run out the lexer
// starts the document once and reports the chunk once.
TEST(LexerXmlTest, MalformedChunksCostLinearWork) {
  struct Case {
    const char* what;
    std::string chunk;
    bool gives_up;
  } cases[] = {
      {"a fault every few bytes, within the resumptions", "<r>" + std::string(50, '<') + "<a>1</a>", false},
      {"a fault at every byte", std::string(20000, '<'), true},
      {"a fault every third byte, long", [] {
         std::string text = "<r>";
         for (int i = 0; i < 20000; ++i) text += "<>x";
         return text;
       }(), true},
  };
  for (const Case& c : cases) {
    auto lexer = MakeManaged<HookRecorder>(0);
    const FeedReport report = lexer->FeedReported(c.chunk);
    EXPECT_LE(report.stepped, c.chunk.size()) << c.what;
    EXPECT_LE(report.resumptions, CXmlInput::kMaxResumptions) << c.what;
    EXPECT_EQ(report.gave_up, c.gives_up) << c.what;
    const auto starts = std::count(lexer->lines.begin(), lexer->lines.end(), "start");
    EXPECT_EQ(starts, c.gives_up ? 1 : 0) << c.what;
    // Through the lexer's Feed the chunk is written to the log once.
    auto logged = MakeManaged<HookRecorder>(0);
    logged->Feed(c.chunk.data(), c.chunk.size());
    EXPECT_EQ(logged->reports.size(), 1u) << c.what;
    // The next document reads cleanly after it.
    const std::string next = "<?xml version=\"1.0\"?><n>ok</n>";
    EXPECT_EQ(lexer->FeedReported(next).faults, 0) << c.what;
    EXPECT_EQ(lexer->lines.back(), "/n") << c.what;
  }
}

// Texts and attribute values beyond the cap reach the hooks cut to it,
// with one report for the chunk; the parse goes on behind them.
TEST(LexerXmlTest, TextsBeyondTheCapAreCut) {
  auto lexer = MakeManaged<HookRecorder>(0);
  lexer->SetTextCap(8);
  const std::string chunk = "<r a=\"0123456789\"><t>abcdefghijkl</t><u>short</u></r>";
  lexer->Feed(chunk.data(), chunk.size());
  EXPECT_EQ(lexer->lines, (Lines{"<r a=01234567", "<t", "'abcdefgh'", "/t", "<u", "'short'", "/u", "/r"}));
  ASSERT_EQ(lexer->reports.size(), 1u);
  EXPECT_NE(lexer->reports[0].find("2 text"), std::string::npos) << lexer->reports[0];
}

}  // namespace
