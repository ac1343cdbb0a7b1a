// The report's lines in the stream's order and newest first, as pieces of
// text arrive.
#include "views/report/report_lines.h"
#include "views/report/report_text_decoder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace kelo::views::report {
namespace {

// A text box in memory. RemoveFromTop also checks the caller's side of the contract: the text to
// remove must be exactly what stands at the top.
class CStringBox : public CReportTextBox {
 public:
  void Append(const std::string& text) override { text_ += text; }
  void InsertAtTop(const std::string& text) override { text_.insert(0, text); }
  void RemoveFromTop(const std::string& text) override {
    ASSERT_EQ(text_.compare(0, text.size(), text), 0) << text_;
    text_.erase(0, text.size());
  }
  std::string text_;
};

struct Case {
  const char* name;
  // Each inner list is followed by one EndOfRead, so {"A\nB", "B\nC\n"} is a single read in two
  // pieces and the unfinished "B" never shows alone.
  std::vector<std::vector<std::string>> reads;  // the pieces of each read
  std::string in_order;
  std::string newest_first;
};

TEST(ReportLines, PiecesBecomeLinesInEitherOrder) {
  const std::string long_line(5000, 'x');
  // In the case "and is replaced when it ends", newest first, the box goes from "B\nA\n" to
  // "C\nBB\nA\n" and ends as "CC\nBB\nA\n".
  const Case cases[] = {
      {"three lines", {{"A\nB\nC\n"}}, "A\nB\nC\n", "C\nB\nA\n"},
      {"a later line", {{"A\nB\n"}, {"C\n"}}, "A\nB\nC\n", "C\nB\nA\n"},
      {"a line split between pieces", {{"A\nB", "B\nC\n"}}, "A\nBB\nC\n", "C\nBB\nA\n"},
      {"an unfinished line stands alone", {{"A\nB"}}, "A\nB", "B\nA\n"},
      {"and is replaced when it ends", {{"A\nB"}, {"B\nC"}, {"C\n"}}, "A\nBB\nCC\n", "CC\nBB\nA\n"},
      {"longer than a piece",
       {{long_line.substr(0, 4096), long_line.substr(4096) + "\nZ\n"}},
       long_line + "\nZ\n",
       "Z\n" + long_line + "\n"},
      {"nothing", {{}}, "", ""},
  };
  for (const Case& c : cases) {
    for (bool newest_first : {false, true}) {
      CStringBox box;
      CReportLines lines(box);
      for (const std::vector<std::string>& read : c.reads) {
        for (const std::string& piece : read) lines.Add(piece, newest_first);
        lines.EndOfRead(newest_first);
      }
      EXPECT_EQ(box.text_, newest_first ? c.newest_first : c.in_order)
          << c.name << (newest_first ? ", newest first" : "");
    }
  }
}

// The stream's wide characters become the system's text, whatever byte the
// pieces are cut at.
TEST(ReportTextDecoder, WideCharactersCutAtAnyByteGiveTheSameText) {
  const char16_t kWide[] = u"80.0 \u00B0C\nA\0B\n";
  // The explicit length keeps the zero character inside the text and leaves out only the
  // terminating one, which gives 12 units or 24 bytes.
  const std::u16string wide(kWide, std::size(kWide) - 1);
  std::string bytes;
  for (char16_t unit : wide) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  // The literal is split after \xB0 because the C would otherwise be read as another digit of the
  // escape.
  const std::string expected = "80.0 \xB0" "C\nAB\n";  // the zero character is dropped
  // Cuts at 0 and 24 make one piece empty, and odd cuts split a unit: at 11 the low byte of the
  // degree sign waits for its high byte.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    CReportTextDecoder decoder;
    std::string text = decoder.Decode(bytes.data(), cut);
    text += decoder.Decode(bytes.data() + cut, bytes.size() - cut);
    EXPECT_EQ(text, expected) << "cut at byte " << cut;
  }
  // Here every unit is split, so each call either keeps its byte or completes a unit.
  CReportTextDecoder byte_by_byte;
  std::string text;
  for (char byte : bytes) text += byte_by_byte.Decode(&byte, 1);
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace kelo::views::report
