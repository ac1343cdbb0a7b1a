// The folding of blanks and line ends, byte by byte as the bytes arrive,
// and the bound of the kept text.
#include <gtest/gtest.h>

#include <string>

#include "parsers/char_data/parse_data_char.h"

using kelo::parsers::CParseDataCharWhitespaceRepetition;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::corelib::CManagedObject;
using kelo::corelib::CManagedObjectPtr;

// Keeps every byte that is no control character.
class CPrintable : public CParseDataCharWhitespaceRepetition {
 public:
  using CParseDataCharWhitespaceRepetition::CParseDataCharWhitespaceRepetition;
  CTokenPtr NextToken(CManagedObject*) override { return {}; }

 protected:
  bool AcceptChar(BYTE byte) override { return byte >= 0x20 && byte != 0x7F; }
};

std::string Folded(ULONG options, const std::string& input, bool byte_by_byte) {
  CManagedObjectPtr<CPrintable> data(new CPrintable(options));
  const auto* bytes = reinterpret_cast<const BYTE*>(input.data());
  if (byte_by_byte) {
    for (std::size_t i = 0; i < input.size(); ++i) data->Append(bytes + i, 1);
  } else {
    data->Append(bytes, static_cast<unsigned>(input.size()));
  }
  return std::string(data->GetText(), data->GetLength());
}

TEST(ParseDataChar, BlanksAndLineEndsFoldAsTheOptionsSay) {
  constexpr ULONG kBlanksAndEmptyLines = 3;
  struct Case {
    ULONG options;
    const char* input;
    const char* folded;
  } cases[] = {
      {kBlanksAndEmptyLines, "A  B\tC\r\nD", "A  B C\nD"},
      {kBlanksAndEmptyLines, "A\t\tB", "A B"},
      {kBlanksAndEmptyLines, "X\n\nY\n", "X\n\nY\n"},
      {kBlanksAndEmptyLines, "X\r\rY", "X\nY"},
      {0, "A   B\n\n\nC", "A B\nC"},
      {0, "1;2\r\n\r\n3", "1;2\n3"},
      {0, "\x01""A\x7F""B\x1B", "AB"},
      {CParseDataCharWhitespaceRepetition::kKeepCarriageReturns, "A\r\nB", "A\rB"},
      {CParseDataCharWhitespaceRepetition::kDropCarriageReturns, "A\r\nB\r", "A\nB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    EXPECT_EQ(Folded(c.options, c.input, false), c.folded);
    EXPECT_EQ(Folded(c.options, c.input, true), c.folded) << "byte by byte";
  }
}

TEST(ParseDataChar, ConsumeAndClearChangeOnlyTheText) {
  CManagedObjectPtr<CPrintable> data(new CPrintable(0));
  const std::string text = "AB\nCD";
  data->Append(reinterpret_cast<const BYTE*>(text.data()), static_cast<unsigned>(text.size()));
  data->Consume(3);
  EXPECT_STREQ(data->GetText(), "CD");
  data->Consume(static_cast<unsigned>(-1));
  EXPECT_EQ(data->GetLength(), 0u);
  EXPECT_TRUE(data->Append(nullptr, 5));
  EXPECT_EQ(data->GetLength(), 0u);
}

// Text without a unit end cannot grow without bound: the newest characters
// are kept, and the cut is reported once.
TEST(ParseDataChar, TextWithoutUnitEndKeepsItsNewestCharactersWithinTheBound) {
  CManagedObjectPtr<CPrintable> data(new CPrintable(1));
  kelo::parsers::CParserLog log;
  int reports = 0;
  log.SetSink([&](const std::string&) { ++reports; });
  data->SetLog(&log);
  const std::string block(1u << 20, 'x');
  for (int i = 0; i < 5; ++i) data->Append(reinterpret_cast<const BYTE*>(block.data()), static_cast<unsigned>(block.size()));
  data->Append(reinterpret_cast<const BYTE*>("END"), 3);
  EXPECT_EQ(data->GetLength(), kelo::parsers::kMaxBufferedBytes);
  EXPECT_EQ(std::string(data->GetText() + data->GetLength() - 3), "END");
  EXPECT_EQ(reports, 1);
}

}  // namespace
