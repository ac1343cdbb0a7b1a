/*
 * Checks how a byte stream is cut into lines, by terminators and by a maximum length. Cut feeds
 * the input to a data object whose assembly records each line it is shown, and asks for tokens
 * until nothing moves any more. Each case runs once in one append and once byte by byte, because
 * the result must not depend on how the input arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token_assembly.h"

using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenAssemblyLine;
using kelo::parsers::CTokenPtr;

namespace {

using kelo::corelib::CManagedObjectPtr;

class CRecordingAssembly : public CTokenAssemblyLine {
 public:
  explicit CRecordingAssembly(int max = kNoLimit) : CTokenAssemblyLine(max) {}
  CTokenPtr MatchLine(const char* text, unsigned length) override {
    lines.emplace_back(text, length);
    return {};
  }
  std::vector<std::string> lines;
};

std::vector<std::string> Cut(const std::string& input, int max, bool byteByByte) {
  auto* assembly = new CRecordingAssembly(max);
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(assembly, nullptr));
  auto drain = [&] {
    // An empty token does not mean the input is used up, so progress is measured by lines recorded
    // and bytes left. When neither changes, the rest is waiting for more input. The guard ends a
    // loop that would never settle.
    for (int guard = 0; guard < 10000 && data->GetLength() != 0; ++guard) {
      std::size_t before = assembly->lines.size();
      unsigned length = data->GetLength();
      data->NextToken(nullptr);
      if (assembly->lines.size() == before && data->GetLength() == length) break;
    }
  };
  if (byteByByte) {
    for (char c : input) {
      data->Append(reinterpret_cast<const BYTE*>(&c), 1);
      drain();
    }
  } else {
    data->Append(reinterpret_cast<const BYTE*>(input.data()), static_cast<unsigned>(input.size()));
    drain();
  }
  // The list is copied out before data is destroyed, which owns the assembly behind this bare
  // pointer.
  return assembly->lines;
}

TEST(LineAssemblyTest, TerminatorsAndLimits) {
  using Lines = std::vector<std::string>;
  // At a limit of 3, "ABCDEFGH" gives two full lines and "GH" waits. A terminator right behind a
  // full line belongs to that line, so "ABC\nD\n" yields no empty line in between.
  struct Case {
    const char* name;
    std::string input;
    int max;
    Lines lines;
  } cases[] = {
      {"CR LF then LF", "A\r\nB\n", -1, {"A", "B"}},
      {"LF CR is one terminator", "A\n\rB\r", -1, {"A", "B"}},
      {"CR CR gives an empty line", "A\r\rB\n", -1, {"A", "", "B"}},
      {"LF LF gives an empty line", "A\n\nB\n", -1, {"A", "", "B"}},
      {"CR alone", "A\rB\r", -1, {"A", "B"}},
      {"no terminator waits", "A\nrest", -1, {"A"}},
      {"cut at the limit", "ABCDEFGH", 3, {"ABC", "DEF"}},
      {"terminator beyond the limit", "ABCDE\n", 3, {"ABC", "DE"}},
      {"terminator at the limit", "ABC\nD\n", 3, {"ABC", "D"}},
      {"CR LF at the limit", "ABC\r\nD\n", 3, {"ABC", "D"}},
      {"a zero limit is none", "AB\n", 0, {"AB"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cut(c.input, c.max, false), c.lines) << c.name;
    EXPECT_EQ(Cut(c.input, c.max, true), c.lines) << c.name << " byte by byte";
  }
}

TEST(LineAssemblyTest, ALongLineInSmallPiecesIsCutOnce) {
  std::string line(200000, 'x');
  // The buffer is asked for a line after each of the 200000 bytes, and none of these attempts may
  // cut early.
  auto lines = Cut(line + "\r\n" + "next\n", -1, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), line.size());
  EXPECT_EQ(lines[1], "next");
}

}  // namespace
