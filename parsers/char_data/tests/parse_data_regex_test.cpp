// The character modes, the unit cut and the expression table of the
// regex parse data, with the units that must never be matched twice or
// wait for the next delivery.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "parsers/char_data/parse_data_regex.h"

using kelo::parsers::CParseDataCharExt;
using kelo::parsers::CParseDataRegEx;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::corelib::CManagedObjectPtr;

struct Call {
  std::string text;
  int id;
  int group;
  bool operator==(const Call&) const = default;
};

// Records the handler calls and emits one text token per whole match.
class CRecorder : public CParseDataRegEx {
 public:
  CRecorder(ULONG options, BYTE mode, LONG max_unit, LONG allowance)
      : CParseDataRegEx(options, mode, max_unit, allowance) {}
  using CParseDataRegEx::AddExpression;

  void Feed(const std::string& bytes) {
    Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  }
  // The units the cut gives, without matching them.
  std::vector<std::string> Units() {
    std::vector<std::string> units;
    for (unsigned length = CutUnit(); length != 0; length = CutUnit()) {
      units.emplace_back(GetText(), length);
      Consume(length);
    }
    return units;
  }
  std::vector<std::string> Tokens() {
    std::vector<std::string> texts;
    for (CTokenPtr token = NextToken(nullptr); token; token = NextToken(nullptr)) {
      CComVariant value = token->GetValues()->Get(1);
      texts.emplace_back(value.vt == VT_BSTR ? std::string(CString(value.bstrVal).GetString()) : "?");
    }
    return texts;
  }

  std::vector<Call> calls;
  int emits_per_match = 1;
  bool throw_after_emit = false;

 protected:
  void OnMatch(const char* text, int id, int group) override {
    calls.push_back({text, id, group});
    if (group != 0) return;
    for (int i = 0; i < emits_per_match; ++i) EmitText(1, text, VT_BSTR, kTrimLeft | kTrimRight, 9);
    if (throw_after_emit) throw std::runtime_error("handler failed");
  }
};

std::string Normalised(BYTE mode, const std::string& bytes) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, mode, 0x7FFFFFFF, 0));
  data->Feed(bytes);
  return std::string(data->GetText(), data->GetLength());
}

TEST(ParseDataRegEx, CharacterModesTranslateAsTheBytesArrive) {
  struct Case {
    BYTE mode;
    std::string bytes;
    std::string text;
  } cases[] = {
      {CParseDataCharExt::kModePrinter, "\x1BW\x01Hello", "Hello"},
      {CParseDataCharExt::kModePrinter, "A\x1B" "A\x05" "B", "A\nB"},
      {CParseDataCharExt::kModePrinter, "Temp [C]", "Temp \xC4" "C\xDC"},
      // An unknown command is dropped alone: the text behind it stays.
      {CParseDataCharExt::kModePrinter, "\x1B" "xText", "Text"},
      {CParseDataCharExt::kModeBoxDrawing, "\xC9\xCD\xCD\xBB", "+--+"},
      {CParseDataCharExt::kModeBoxDrawing, "\xBA\x81", "|\xFC"},
      {CParseDataCharExt::kModeUtf8, "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e"},
      {CParseDataCharExt::kModeOem, std::string("A\0B", 3), "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Normalised(c.mode, c.bytes), c.text);
    std::string byte_by_byte;
    CManagedObjectPtr<CRecorder> data(new CRecorder(3, c.mode, 0x7FFFFFFF, 0));
    for (char byte : c.bytes) data->Feed(std::string(1, byte));
    EXPECT_EQ(std::string(data->GetText(), data->GetLength()), c.text) << "byte by byte";
  }
}

TEST(ParseDataRegEx, OverlongLinesAreCutIntoPiecesOfTheMaximum) {
  struct Case {
    LONG max_unit;
    LONG allowance;
    std::string text;
    std::vector<std::string> units;
  } cases[] = {
      {24, 0, std::string(30, 'a') + "\n", {std::string(24, 'a') + "\n", "aaaaaa\n"}},
      {24, 0, std::string(25, 'a'), {std::string(24, 'a') + "\n"}},
      {24, 0, std::string(24, 'a'), {}},
      {0x7FFFFFFF, 0, std::string(100, 'a'), {}},
      // The maximum plus the allowance must not wrap to a negative bound.
      {0x7FFFFFFF, 0x7FFFFFFF, "abc\n", {"abc\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_unit);
    CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, c.max_unit, c.allowance));
    data->Feed(c.text);
    EXPECT_EQ(data->Units(), c.units);
  }
}

TEST(ParseDataRegEx, TheFirstRowWithAMatchWinsAndItsGroupsComeHighestFirst) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, 0x7FFFFFFF, 0));
  ASSERT_TRUE(data->AddExpression("\\s*Unterschrift:\\s*\\n", 1));
  ASSERT_TRUE(data->AddExpression("Temp=(\\d+)", 2));
  ASSERT_TRUE(data->AddExpression("([^\\n]*\\n?)", 3));
  EXPECT_FALSE(data->AddExpression("(unclosed", 4));
  EXPECT_FALSE(data->AddExpression(nullptr, 4));
  data->Feed("Unterschrift:\nLine one\nxx Temp=42 rest\n");
  EXPECT_EQ(data->Tokens(), (std::vector<std::string>{"Unterschrift:", "Line one", "Temp=42", "rest"}));
  EXPECT_EQ(data->calls, (std::vector<Call>{{"Unterschrift:\n", 1, 0},
                                            {"Line one\n", 3, 1},
                                            {"Line one\n", 3, 0},
                                            {"42", 2, 1},
                                            {"Temp=42", 2, 0},
                                            {" rest\n", 3, 1},
                                            {" rest\n", 3, 0}}));
}

// A match that ends at "$" before the line end settles the line: the line
// end alone is no further line.
TEST(ParseDataRegEx, AMatchEndingBeforeTheLineEndSettlesTheLine) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, 0x7FFFFFFF, 0));
  ASSERT_TRUE(data->AddExpression(":::$", 1));
  ASSERT_TRUE(data->AddExpression("(.*)$", 2));
  data->Feed(":::\r\nnext\n");
  EXPECT_EQ(data->Tokens(), (std::vector<std::string>{":::", "next"}));
  EXPECT_EQ(data->GetLength(), 0u);
}

// A line that gives no token does not hold back the lines behind it, and
// the tokens of one line come out in the order they were emitted.
TEST(ParseDataRegEx, LinesBehindALineWithoutTokensAreMatchedInTheSameDelivery) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, 0x7FFFFFFF, 0));
  ASSERT_TRUE(data->AddExpression("^Value (\\w+)", 1));
  data->emits_per_match = 3;
  data->Feed("ignored\nalso ignored\nValue A\n");
  EXPECT_EQ(data->Tokens(), (std::vector<std::string>{"Value A", "Value A", "Value A"}));
  EXPECT_EQ(data->GetLength(), 0u);
}

// A row that finds nothing (or on which the expression engine gives up)
// passes the line on to the next row; a handler that raises settles its
// line, so that nothing is matched, and emitted, twice.
TEST(ParseDataRegEx, EngineAndHandlerErrorsNeverLeaveALineToBeMatchedAgain) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, 0x7FFFFFFF, 0));
  ASSERT_TRUE(data->AddExpression("(?:(?:a+)+)+b", 1));
  ASSERT_TRUE(data->AddExpression("([^\\n]*\\n?)", 2));
  data->Feed(std::string(40, 'a') + "\n");
  EXPECT_EQ(data->Tokens(), std::vector<std::string>{std::string(40, 'a')});

  data->throw_after_emit = true;
  data->Feed("once\nlast\n");
  EXPECT_EQ(data->Tokens(), (std::vector<std::string>{"once", "last"}));
  EXPECT_EQ(data->GetLength(), 0u);
}

TEST(ParseDataRegEx, ALineSplitAcrossDeliveriesIsMatchedWhole) {
  CManagedObjectPtr<CRecorder> data(new CRecorder(3, 0, 0x7FFFFFFF, 0));
  ASSERT_TRUE(data->AddExpression("([^\\n]*\\n?)", 1));
  data->Feed("Hal");
  EXPECT_TRUE(data->Tokens().empty());
  data->Reset();
  data->Feed("lo\n");
  EXPECT_EQ(data->Tokens(), std::vector<std::string>{"Hallo"});
}

}  // namespace
