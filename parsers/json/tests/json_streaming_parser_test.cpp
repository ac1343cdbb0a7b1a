/*
 * Feeds short JSON texts to JsonStreamingParser and compares the listener calls, written as lines
 * of text, with the full list expected. Read runs one text through two readers, byte by byte and
 * in runs, and demands equal events and character counts before it hands the events back. The
 * tests that look at a reader's state or depth on the way drive a reader of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parsers/json/json_limits.h"
#include "parsers/json/json_stream_errors.h"
#include "parsers/json/json_streaming_parser.h"
#include "platform/text/code_page.h"

namespace {

using kelo::parsers::json::JsonListener;
using kelo::parsers::json::JsonStreamingParser;
using kelo::parsers::json::JsonValueKind;
namespace errors = kelo::parsers::json::stream_errors;

// Every event as one line of text.
class CEventLog : public JsonListener {
 public:
  // Logged so that it cannot pass unseen: the expected lists hold no Whitespace line, so a call
  // for the blanks between tokens would fail the comparison.
  void Whitespace(char) override { events.push_back("Whitespace"); }
  void StartDocument() override { events.push_back("StartDocument"); }
  void Key(std::string_view text) override { events.push_back("Key " + std::string(text)); }
  void Value(std::string_view text, JsonValueKind kind) override {
    // The kind follows as its number; in the lists below null is 0, a string 1, a number 2 and
    // true or false 3.
    events.push_back("Value " + std::string(text) + " " + std::to_string(static_cast<int>(kind)));
  }
  void EndArray() override { events.push_back("EndArray"); }
  void EndObject() override { events.push_back("EndObject"); }
  void EndDocument() override { events.push_back("EndDocument"); }
  void StartArray() override { events.push_back("StartArray"); }
  void StartObject() override { events.push_back("StartObject"); }
  void Error(std::string_view message) override { events.push_back("Error " + std::string(message)); }

  std::vector<std::string> events;
};

// The events of the text fed byte by byte, checked to be those of the text
// fed in runs.
std::vector<std::string> Read(std::string_view text, unsigned options = 0, UINT code_page = CP_ACP) {
  CEventLog bytes;
  CEventLog runs;
  JsonStreamingParser by_byte;
  JsonStreamingParser by_run;
  for (auto [reader, log] : {std::pair{&by_byte, &bytes}, std::pair{&by_run, &runs}}) {
    reader->SetListener(log);
    reader->SetOptions(options);
    reader->SetCodePage(code_page);
  }
  for (char c : text) by_byte.Parse(c);
  // Parse returns how many characters it took, and the rest is offered again. A return of 0 with
  // text left would keep this loop running forever.
  for (std::string_view rest = text; !rest.empty();) rest.remove_prefix(by_run.Parse(rest));
  EXPECT_EQ(runs.events, bytes.events);
  EXPECT_EQ(by_run.GetCharacterCount(), by_byte.GetCharacterCount());
  return bytes.events;
}

std::string Error(std::string_view message) { return "Error " + std::string(message); }

TEST(JsonStreamingParserTest, ReportsEachEventOfADocument) {
  std::vector<std::string> expected = {
      "StartDocument", "StartObject", "Key a",      "StartArray", "Value 1 2",   "Value 2.5 2",
      "Value true 3",  "Value null 0", "Value x 1", "EndArray",   "EndObject",   "EndDocument"};
  EXPECT_EQ(Read(R"({"a":[1,2.5,true,null,"x"]})"), expected);
  EXPECT_EQ(Read(" {\r\n\t\"a\" : [ 1 , 2.5 , true , null , \"x\" ] } "), expected);
}

// Escapes are written in the code page the text is read in (CP1252 here);
// what the page cannot hold, the code point 0 and lone surrogates become
// one "?", and the string is kept whole.
TEST(JsonStreamingParserTest, StringsAndEscapes) {
  struct Case {
    const char* json;
    UINT code_page;
    std::string value;
  } cases[] = {
      {R"(["\u0041"])", CP_ACP, "A"},
      {R"(["\u00e9t\u00C9"])", CP_ACP, "\xE9t\xC9"},
      {R"(["\u20ac"])", CP_ACP, "\x80"},
      {R"(["\u0416"])", CP_ACP, "?"},
      {R"(["a\u0000b"])", CP_ACP, "a?b"},
      {R"(["\ud83d\ude00"])", CP_ACP, "?"},
      {R"(["\ud83dx"])", CP_ACP, "?x"},
      {R"(["\ude00\ud83d"])", CP_ACP, "??"},
      {R"(["\ud83d\n"])", CP_ACP, "?\n"},
      {R"(["\ud83d\ude00"])", CP_UTF8, "\xF0\x9F\x98\x80"},
      {R"(["\u00e9"])", CP_UTF8, "\xC3\xA9"},
      {R"(["\"\\\/\b\f\n\r\t"])", CP_ACP, "\"\\/\b\f\n\r\t"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> events = Read(c.json, 0, c.code_page);
    // StartDocument, StartArray, the value, EndArray and EndDocument make five. An error call
    // would make six, so the size also proves that the escapes were read without one.
    ASSERT_EQ(events.size(), 5u) << c.json;
    EXPECT_EQ(events[2], "Value " + c.value + " 1") << c.json;
  }
}

TEST(JsonStreamingParserTest, SyntaxErrorsAreReportedAndReadOn) {
  // Errors stand ahead of the value they sit in, since a value is reported only at its end. In
  // [txyz] the x breaks the literal and is read again, so x, y and z each add kArrayNext before
  // the bracket closes the array. In {"a" 1} the 1 is dropped in place of the colon, so the brace
  // arrives where a value must start, and neither EndObject nor EndDocument follows.
  struct Case {
    const char* json;
    std::vector<std::string> events;
  } cases[] = {
      // A sign inside a number is reported and kept.
      {"[1e+5,1+5]",
       {"StartDocument", "StartArray", "Value 1e+5 2", Error(errors::kSign), "Value 1+5 2", "EndArray",
        "EndDocument"}},
      {"[1.2.3,1e2.5,1e2e3]",
       {"StartDocument", "StartArray", Error(errors::kDecimalPoints), "Value 1.2.3 2",
        Error(errors::kPointInExponent), "Value 1e2.5 2", Error(errors::kExponents), "Value 1e2e3 2", "EndArray",
        "EndDocument"}},
      // Only the exact words are literals; the breaking character is read
      // again, so the array still ends.
      {"[txyz]",
       {"StartDocument", "StartArray", Error(errors::kLiteral), Error(errors::kArrayNext),
        Error(errors::kArrayNext), Error(errors::kArrayNext), "EndArray", "EndDocument"}},
      {"[tru,nul e]",
       {"StartDocument", "StartArray", Error(errors::kLiteral), Error(errors::kLiteral), Error(errors::kArrayNext),
        "EndArray", "EndDocument"}},
      {"[false]", {"StartDocument", "StartArray", "Value false 3", "EndArray", "EndDocument"}},
      // A broken \u escape is dropped and its quote still ends the string.
      {R"(["\u12","y"])",
       {"StartDocument", "StartArray", Error(errors::kHexDigit), "Value  1", "Value y 1", "EndArray",
        "EndDocument"}},
      {R"(["\q"])", {"StartDocument", "StartArray", Error(errors::kEscape), "Value  1", "EndArray", "EndDocument"}},
      // Trailing commas and empty containers are taken.
      {"[1,]", {"StartDocument", "StartArray", "Value 1 2", "EndArray", "EndDocument"}},
      {"{}", {"StartDocument", "StartObject", "EndObject", "EndDocument"}},
      // The character in place of the colon is dropped.
      {"{\"a\" 1}", {"StartDocument", "StartObject", "Key a", Error(errors::kColon), Error(errors::kValueStart)}},
      {"{1}", {"StartDocument", "StartObject", Error(errors::kKeyStart), "EndObject", "EndDocument"}},
      {"{\"a\":1 2}",
       {"StartDocument", "StartObject", "Key a", "Value 1 2", Error(errors::kObjectNext), "EndObject",
        "EndDocument"}},
      {"[?]", {"StartDocument", "StartArray", Error(errors::kValueStart), "EndArray", "EndDocument"}},
      // Bytes before a document start none.
      {"x{}", {Error(errors::kDocumentStart), "StartDocument", "StartObject", "EndObject", "EndDocument"}},
      {"[]{", {"StartDocument", "StartArray", "EndArray", "EndDocument", Error(errors::kDocumentEnd)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.json), c.events) << c.json;
}

TEST(JsonStreamingParserTest, RawBytesInStringsOnlyWithTheOption) {
  const std::string json = "[\"a\xE9\x01\x7F\"]";
  // The bytes E9, 01 and 7F are each reported and left out, which shrinks the string to a; the
  // errors come first because the value is sent at the closing quote.
  EXPECT_EQ(Read(json),
            (std::vector<std::string>{"StartDocument", "StartArray", Error(errors::kControlCharacter),
                                      Error(errors::kControlCharacter), Error(errors::kControlCharacter),
                                      "Value a 1", "EndArray", "EndDocument"}));
  EXPECT_EQ(Read(json, JsonStreamingParser::kOptionRawBytes),
            (std::vector<std::string>{"StartDocument", "StartArray", "Value a\xE9\x01\x7F 1", "EndArray",
                                      "EndDocument"}));
}

TEST(JsonStreamingParserTest, ResetReadsTheNextDocument) {
  CEventLog log;
  JsonStreamingParser reader;
  reader.SetListener(&log);
  for (char c : std::string_view("[1]")) reader.Parse(c);
  EXPECT_EQ(reader.GetState(), JsonStreamingParser::State::kDone);
  EXPECT_EQ(reader.GetCharacterCount(), 3u);
  // The listener is not set again: both documents land in one log, so Reset has to keep it.
  reader.Reset();
  for (char c : std::string_view("{\"b\":2}")) reader.Parse(c);
  EXPECT_EQ(log.events, (std::vector<std::string>{"StartDocument", "StartArray", "Value 1 2", "EndArray",
                                                   "EndDocument", "StartDocument", "StartObject", "Key b",
                                                   "Value 2 2", "EndObject", "EndDocument"}));
}

// A container beyond the bound is skipped whole, brackets in its strings
// included, and reported once; the levels above it read on.
TEST(JsonStreamingParserTest, NestingBeyondTheBoundIsSkippedWhole) {
  const std::size_t depth = kelo::parsers::json::kMaxStreamNesting;
  // After the deepest allowed bracket comes one container too many. Its string holds three closing
  // brackets and an escaped quote, which would end the skipping early if they were taken for
  // structure. The depth - 1 brackets behind it close all levels but the outermost, where 7 is
  // then an ordinary element.
  std::string inner = std::string(depth, '[') + "[\"]]\\\"]\",[{}]]" + std::string(depth - 1, ']') + ",7]";
  std::vector<std::string> events = Read(inner);
  std::vector<std::string> expected = {"StartDocument"};
  expected.insert(expected.end(), depth, "StartArray");
  expected.push_back(Error(errors::kTooDeep));
  expected.insert(expected.end(), depth - 1, "EndArray");
  expected.push_back("Value 7 2");
  expected.push_back("EndArray");
  expected.push_back("EndDocument");
  EXPECT_EQ(events, expected);

  // The depth must stop growing at the bound while the skipped levels are still counted, since the
  // 10000 closing brackets have to finish the document without a second error.
  const std::size_t hostile = 10000;
  CEventLog log;
  JsonStreamingParser reader;
  reader.SetListener(&log);
  for (std::size_t i = 0; i < hostile; ++i) {
    reader.Parse('[');
    EXPECT_LE(reader.GetDepth(), depth);
  }
  for (std::size_t i = 0; i < hostile; ++i) reader.Parse(']');
  EXPECT_EQ(reader.GetState(), JsonStreamingParser::State::kDone);
  std::size_t errors_seen = 0;
  for (const std::string& event : log.events) errors_seen += event.rfind("Error", 0) == 0 ? 1 : 0;
  EXPECT_EQ(errors_seen, 1u);
  EXPECT_EQ(log.events.back(), "EndDocument");
}

TEST(JsonStreamingParserTest, AHugeTokenKeepsItsBoundedFrontAndSaysSo) {
  const std::size_t keep = kelo::parsers::json::kMaxTokenCharacters;
  const std::string body(600 * 1024, 'x');
  for (const std::string& json : {"[\"" + body + "\"]", "[" + std::string(600 * 1024, '1') + "]"}) {
    std::vector<std::string> events = Read(json);
    // The five events of a one-element array and one error, which precedes the value because the
    // limit is passed while the token is still being read.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[2], Error(errors::kTokenTooLong));
    // The line is "Value " with 6 characters, the kept front, and 2 more for the blank and the
    // digit of the kind.
    EXPECT_EQ(events[3].size(), std::string("Value ").size() + keep + 2);
  }
}

}  // namespace
