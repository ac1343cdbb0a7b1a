#include "parsers/xml_input/xml_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "parsers/xml_input/tests/xml_events_recorder.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::xml_input {
namespace {

using testing::EventsRecorder;

const std::filesystem::path kFixtures = std::filesystem::path(KELO_SOURCE_DIR) / "parsers/xml_input/tests/fixtures";
constexpr std::uint32_t kOptions = kXmlSkipUtf8Bom;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FeedRun {
  std::vector<std::string> lines;
  int faults = 0;
  int most_resumptions = 0;
};

// Feeds the pieces in order; an empty piece list feeds nothing.
FeedRun Feed(const std::vector<std::string>& pieces, std::uint32_t options = kOptions) {
  EventsRecorder events;
  CXmlInput input(events, options);
  FeedRun run;
  for (const std::string& piece : pieces) {
    FeedReport report = input.Feed(piece.data(), piece.size());
    run.faults += report.faults;
    run.most_resumptions = std::max(run.most_resumptions, report.resumptions);
  }
  run.lines = events.lines;
  return run;
}

std::vector<std::string> Bytes(const std::string& text) {
  std::vector<std::string> pieces;
  for (char c : text) pieces.emplace_back(1, c);
  return pieces;
}

std::vector<std::filesystem::path> Fixtures() {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Whole, byte by byte and cut in two at every byte, a document gives the
// same events; no chunk needs more than the bounded resumptions; the
// fixtures meant to be well-formed are so for libxml2 too and give no fault.
TEST(XmlInputTest, EveryCutGivesTheEventsOfTheWhole) {
  ASSERT_FALSE(Fixtures().empty());
  for (const auto& path : Fixtures()) {
    SCOPED_TRACE(path.filename().string());
    const std::string text = ReadFile(path);
    const FeedRun whole = Feed({text});
    EXPECT_GT(whole.lines.size(), 3u);
    EXPECT_LE(whole.most_resumptions, CXmlInput::kMaxResumptions);
    EXPECT_EQ(Feed(Bytes(text)).lines, whole.lines);
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
      ASSERT_EQ(Feed({text.substr(0, cut), text.substr(cut)}).lines, whole.lines) << "cut at " << cut;
    }
    if (path.extension() == ".xml") {
      EXPECT_EQ(whole.faults, 0);
      EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0);
    }
  }
}

// Texts reach the events in the ANSI page, from the declared encoding;
// character references are the characters they name; what the page lacks is
// "?".
TEST(XmlInputTest, ConvertsOnceFromTheDeclaredEncoding) {
  ASSERT_EQ(GetACP(), kelo::text::kCodePageWindows1252);
  struct Case {
    const char* fixture;
    std::vector<std::string> expected;  // lines that must be among the events
  } cases[] = {
      {"utf8_info.xml",
       {"open info a=x & y b=2", "text St\xe9rilisateur \xfc \x80 ?", "text <not a tag> & more", "text <AB>"}},
      {"windows1252.xml", {"text \xb0" "C", "text Entr\xe9" "e d'eau \x80", "text \xe9"}},
      {"sequence.xmls", {"open second", "text \xe9", "open third"}},
  };
  for (const auto& c : cases) {
    const FeedRun run = Feed({ReadFile(kFixtures / c.fixture)});
    for (const std::string& line : c.expected) {
      EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), line), run.lines.end()) << c.fixture << ": " << line;
    }
  }
  // After the CP1252 document, the third is UTF-8 again: its two bytes are
  // one character.
  const FeedRun sequence = Feed({ReadFile(kFixtures / "sequence.xmls")});
  EXPECT_EQ(std::count(sequence.lines.begin(), sequence.lines.end(), "text \xe9"), 2);

  struct Reference {
    const char* text;
    const char* expected;
  } references[] = {
      {"&#65;&#x42;", "AB"},
      {"&#256;", "?"},     // not the byte 0: no code is cut to 8 bits
      {"&#321;", "?"},     // L with stroke: not in the page
      {"&#8364;", "\x80"}, // the euro sign has its own byte
      {"&#233;", "\xe9"},
  };
  for (const auto& r : references) {
    const FeedRun run = Feed({std::string("<r>") + r.text + "</r>"});
    EXPECT_EQ(run.lines, (std::vector<std::string>{"open r", std::string("text ") + r.expected, "close r"})) << r.text;
  }
}

// A document broken off is closed by the next declaration: the next one is a
// root of its own, not nested in the broken one.
TEST(XmlInputTest, EachDeclarationStartsADocument) {
  const FeedRun run = Feed({ReadFile(kFixtures / "broken_then_next.xmls")});
  std::vector<std::string> tail(run.lines.end() - 6, run.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"reset", "open next", "open v", "text kept", "close v", "close next"}));

  // Without the mark option the three bytes of a byte-order mark are faults
  // skipped one by one; with it they are dropped.
  const std::string bom = ReadFile(kFixtures / "bom.xml");
  EXPECT_EQ(Feed({bom}).faults, 0);
  const FeedRun without = Feed({bom}, 0);
  EXPECT_EQ(without.faults, 3);
  EXPECT_EQ(without.lines, Feed({bom}).lines);

  // A declaration's text inside a comment is text, not a new document.
  const FeedRun comment = Feed({"<a><!-- <?xml version=\"1.0\"?> --><b/></a>"});
  EXPECT_EQ(comment.faults, 0);
  EXPECT_EQ(comment.lines.front(), "open a");
  EXPECT_EQ(comment.lines.back(), "close a");
}

// Resumptions are bounded per chunk; once they run out the parser starts
// afresh and the next chunk is read.
TEST(XmlInputTest, ResumesAtMostAHundredTimesPerChunk) {
  EventsRecorder events;
  CXmlInput input(events, kOptions);
  const std::string garbage(300, 'x');
  FeedReport report = input.Feed(garbage.data(), garbage.size());
  EXPECT_EQ(report.resumptions, CXmlInput::kMaxResumptions);
  EXPECT_TRUE(report.gave_up);
  EXPECT_EQ(report.code, 3);
  EXPECT_EQ(report.line, 1);
  EXPECT_EQ(report.column, 1);
  const std::string good = "<a>t</a>";
  report = input.Feed(good.data(), good.size());
  EXPECT_EQ(report.faults, 0);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"reset", "open a", "text t", "close a"}));
  // An empty or null chunk changes nothing.
  EXPECT_EQ(input.Feed(nullptr, 5).faults, 0);
  EXPECT_EQ(input.Feed(good.data(), 0).faults, 0);
  EXPECT_EQ(events.lines.size(), 4u);
}

// The hooks of a document that reads itself in parts: void elements closed
// at once however the text is cut, strict entities for a part, and an
// encoding the document names by its own means.
TEST(XmlInputTest, VoidElementsStrictPartsAndAnEncodingOfTheDocument) {
  class Recorder : public EventsRecorder {
   public:
    explicit Recorder(std::uint32_t options) : input(*this, options) {}
    bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
      if (name == "STRICT") input.ClearParserSwitches(kXmlLiteralAmpersand);
      if (name == "LATIN") input.SwitchEncoding(XmlEncoding::kWindows1252);
      return EventsRecorder::OnTagOpen(name, attributes);
    }
    bool OnTagClose(const std::string& name) override {
      if (name == "STRICT") input.SetParserSwitches(kXmlLiteralAmpersand);
      return EventsRecorder::OnTagClose(name);
    }
    CXmlInput input;
  };
  const std::string page = "<p><td>a<br>b<BR/>c<br>d</td><strict>x&amp;y</strict>e&amp;f<latin>\xe9</p>";
  const std::vector<std::string> expected = {
      "open P",     "open TD",     "text a",       "open BR",    "close BR", "text b",   "open BR",
      "close BR",   "text c",      "open BR",      "close BR",   "text d",   "close TD", "open STRICT",
      "text x&y",   "close STRICT", "text e&amp;f", "open LATIN", "close LATIN", "text " + kelo::text::Utf8ToAnsi("\xc3\xa9"),
      "close P"};
  for (std::size_t cut = 0; cut < page.size(); ++cut) {
    Recorder recorder(kXmlLiteralAmpersand | kXmlLooseTags);
    recorder.input.SetVoidElements({"br", "latin"});
    FeedReport first = recorder.input.Feed(page.data(), cut);
    FeedReport second = recorder.input.Feed(page.data() + cut, page.size() - cut);
    EXPECT_EQ(first.faults + second.faults, 0) << cut;
    EXPECT_EQ(recorder.lines, expected) << "cut at " << cut;
    EXPECT_EQ(recorder.input.GetDepth(), 0u) << cut;
  }
}

}  // namespace
}  // namespace kelo::parsers::xml_input
