// The printer-port parse data: escape sequences taken out wherever the
// input is cut, the national characters translated, control bytes and
// unlisted high bytes dropped, and the folding after a sequence.
#include <gtest/gtest.h>

#include <string>

#include "parsers/stream/parse_data_esc.h"

using kelo::parsers::CParseDataCharWhitespaceRepetition;
using kelo::parsers::CParseDataEsc;
using kelo::parsers::CTokenPtr;
using kelo::parsers::kGermanHighBytes;

namespace {

using kelo::corelib::CManagedObjectPtr;

// The parse data with no recogniser: the folded text stays in the buffer.
class CPrinterText : public CParseDataEsc {
 public:
  explicit CPrinterText(ULONG options) : CParseDataEsc(options, kGermanHighBytes) {}

 protected:
  CTokenPtr MakeToken(const char*, unsigned) override { return {}; }
};

enum class Cut { kWhole, kByteByByte, kEverySplit };

// The text the input leaves in the buffer, fed as `cut` says; for
// kEverySplit the first split that differs from the whole is reported.
std::string Kept(ULONG options, const std::string& input, Cut cut, std::size_t split = 0) {
  CManagedObjectPtr<CPrinterText> data(new CPrinterText(options));
  const auto* bytes = reinterpret_cast<const BYTE*>(input.data());
  if (cut == Cut::kByteByByte) {
    for (std::size_t i = 0; i < input.size(); ++i) data->Append(bytes + i, 1);
  } else if (cut == Cut::kEverySplit) {
    data->Append(bytes, static_cast<unsigned>(split));
    data->Append(bytes + split, static_cast<unsigned>(input.size() - split));
  } else {
    data->Append(bytes, static_cast<unsigned>(input.size()));
  }
  return std::string(data->GetText(), data->GetLength());
}

TEST(ParseDataEsc, EscapeSequencesAreTakenOutHoweverTheInputIsCut) {
  struct Case {
    std::string input;
    std::string kept;
  } cases[] = {
      {"\x1B@Text", "Text"},
      {"\x1BW\x01Hello", "Hello"},
      {"\x1B" "3\x18Hello", "Hello"},
      {"\x1BR\x02Hello", "Hello"},
      {"\x1B" "d\x05Hello", "Hello"},
      {"\x1Br\x01Hello", "Hello"},
      // A letter the printer does not know is dropped alone: the text
      // behind it stays whole.
      {"\x1B" "EProgram: 1", "Program: 1"},
      // An ESC where a parameter byte was expected starts a new sequence.
      {"\x1BR\x1B@A", "A"},
      {"Temp [C]", "Temp \xC4" "C\xDC"},
      {"{|}~\\@`", "\xE4\xF6\xFC\xDF\xD6\xA7'"},
      {"#$^", "#$^"},
      {std::string("A\0B\x0C" "C\x0E\x7F" "D", 8), "ABCD"},
      {"\x80\xE4\xA0\xC0", "\xE4"},
      {"\x1BW", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_EQ(Kept(0, c.input, Cut::kWhole), c.kept);
    EXPECT_EQ(Kept(0, c.input, Cut::kByteByByte), c.kept) << "byte by byte";
    for (std::size_t split = 1; split < c.input.size(); ++split) {
      EXPECT_EQ(Kept(0, c.input, Cut::kEverySplit, split), c.kept) << "split at " << split;
    }
  }
}

TEST(ParseDataEsc, FoldingAfterASequenceStartsAsAfterAKeptCharacter) {
  struct Case {
    ULONG options;
    const char* input;
    const char* kept;
  } cases[] = {
      {0, "A  \x1B@ B", "A  B"},
      {0, "A \x1BW\x01 B", "A  B"},
      {0, "A  B\r\n\r\nC", "A B\nC"},
      {CParseDataCharWhitespaceRepetition::kKeepBlankRuns, "A  B", "A  B"},
      {CParseDataCharWhitespaceRepetition::kKeepBlankRuns | CParseDataCharWhitespaceRepetition::kKeepEmptyLines,
       "A\n\nB", "A\n\nB"},
      {CParseDataCharWhitespaceRepetition::kKeepBlankRuns | CParseDataCharWhitespaceRepetition::kKeepEmptyLines |
           CParseDataCharWhitespaceRepetition::kKeepCarriageReturns,
       "A\r\nB", "A\r\nB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    EXPECT_EQ(Kept(c.options, c.input, Cut::kWhole), c.kept);
    EXPECT_EQ(Kept(c.options, c.input, Cut::kByteByByte), c.kept) << "byte by byte";
  }
}

TEST(ParseDataEsc, APendingSequenceOutlastsClearAndReset) {
  CManagedObjectPtr<CPrinterText> data(new CPrinterText(0));
  data->Append(reinterpret_cast<const BYTE*>("AB\x1BW"), 4);
  data->Clear();
  data->Reset();
  data->Append(reinterpret_cast<const BYTE*>("\x05" "C"), 2);
  EXPECT_EQ(std::string(data->GetText()), "C");
}

}  // namespace
