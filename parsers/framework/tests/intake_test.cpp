/*
 * Drives the way of raw bytes into a parser: PutData cuts an array into pieces, filters rewrite or
 * drop characters, and a page-sized buffer holds what no token has taken yet. A parser with a
 * single state records the pieces it is handed, which makes the cutting visible. The filter tests
 * run the same input once byte by byte and once as two runs through a fresh chain, and demand
 * equal output for both. The last tests append without ever completing a line and check that the
 * buffer stays bounded and that the loss is reported once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/parser_buffer.h"
#include "parsers/framework/states.h"
#include "parsers/framework/token_assembly.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/text/code_page.h"
#include "platform/oleaut/safearray.h"

using kelo::parsers::CComParser;
using kelo::parsers::CComParserObject;
using kelo::parsers::CParseData;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterChange;
using kelo::parsers::CParseFilterCtrl;
using kelo::parsers::CParseFilterUtf8Ext2;
using kelo::parsers::CParserBuffer;
using kelo::parsers::CParserEvents;
using kelo::parsers::CState;
using kelo::parsers::CStatePtr;
using kelo::parsers::CStates;
using kelo::parsers::CStoreDevice;
using kelo::parsers::CTokenAssemblyLine;
using kelo::parsers::CTokenPtr;
using kelo::parsers::psiDisconnected;

namespace {

using kelo::parsers::IParser;
using kelo::corelib::CManagedObjectPtr;

// A parser whose one state takes every piece the intake buffered (or
// raises, when told to), so that the pieces of one PutData can be seen.
struct Intake {
  std::string taken;
  std::vector<unsigned> pieces;
  int raise = 0;  // 1: a runtime error, 2: no memory
};

class CTakingState : public CState {
 public:
  explicit CTakingState(Intake* intake) : intake_(intake) {}
  int GetStateId() const override { return psiDisconnected; }
  CStatePtr OnData(CComParser* parser, IUnknown*) override {
    // Raised before the buffer is touched, so the piece at hand is neither recorded nor consumed.
    if (intake_->raise == 1) throw std::runtime_error("state");
    if (intake_->raise == 2) throw std::bad_alloc();
    CParseData* data = parser->GetParseData();
    intake_->pieces.push_back(data->GetLength());
    intake_->taken.append(reinterpret_cast<const char*>(data->GetData()), data->GetLength());
    // Takes the whole piece, so the next length recorded counts new bytes alone. The empty pointer
    // returned below names no other state, and the following pieces arrive here again.
    data->Consume(data->GetLength());
    return {};
  }

 private:
  Intake* intake_;
};

class CTakingStates : public CStates {
 public:
  explicit CTakingStates(Intake* intake) : intake_(intake) {}
  CStatePtr CreateInitialState() override { return CStatePtr(new CTakingState(intake_)); }

 private:
  Intake* intake_;
};

class CTakingParser : public CComParser {
 public:
  CTakingParser(CParserEvents* events, Intake* intake) : CComParser(events) {
    SetStates(new CTakingStates(intake));
    // Without an assembly and without a filter the bytes reach the state exactly as they were put
    // in.
    SetParseData(new CParseDataExt(nullptr, nullptr));
  }
  void GetClsidString(CString& out) const override { out = "{5B0E7C14-2A9D-4F36-8C51-7E2D9A4B6F03}"; }
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>&) override { return false; }
};

using CComTakingParser = CComParserObject<CTakingParser, IParser>;

TEST(PutDataTest, AWholeFileGoesInPiecesAndAnyRaiseAnswersEFailWithTheArrayFreed) {
  // Declared before the parser because the states keep a bare pointer to it; in reverse order of
  // destruction it outlives the parser.
  Intake intake;
  CComPtr<CComTakingParser> parser = MakeComObject<CComTakingParser>(&intake);
  std::string file(150000, '\0');
  // The letters repeat every 26 bytes and 65536 is no multiple of 26 (it leaves 16), so pieces
  // that were swapped or repeated would not compare equal.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>('a' + i % 26);
  CComVariant data;
  data.vt = VT_ARRAY | VT_UI1;
  data.parray = SafeArrayCreateVector(VT_UI1, 5, static_cast<ULONG>(file.size()));  // the lower bound is not read
  void* raw = nullptr;
  ASSERT_EQ(SafeArrayAccessData(data.parray, &raw), S_OK);
  std::copy(file.begin(), file.end(), static_cast<char*>(raw));
  // Gives back the test's own lock. A lock still held at the Clear below could then come from
  // PutData alone, and a locked array cannot be destroyed.
  SafeArrayUnaccessData(data.parray);
  CComVariant time;
  time.vt = VT_DECIMAL;
  time.decVal.Lo64 = 4242;

  EXPECT_EQ(parser->PutData(time, data, nullptr), S_OK);
  // 150000 bytes make two full pieces of 65536 and a rest of 18928.
  EXPECT_EQ(intake.pieces, (std::vector<unsigned>{65536, 65536, 150000 - 2 * 65536}));
  EXPECT_EQ(intake.taken, file);
  // The low 64 bits of the decimal time become the parser's time base.
  EXPECT_EQ(parser->GetParser().GetTimeBase(), 4242u);

  // Both kinds of exception end in the same code; running out of memory gets no result of its own.
  for (int raise : {1, 2}) {
    intake.raise = raise;
    EXPECT_EQ(parser->PutData(time, data, nullptr), E_FAIL) << raise;
  }
  // Unlocked on the way out: the array can go.
  EXPECT_EQ(data.Clear(), S_OK);
}

TEST(ParserBufferTest, GrowsInWholePagesAboveTheNeed) {
  struct Case {
    // The capacity is the next multiple of 4096 strictly above the length when the buffer has to
    // grow: 4096 bytes take 8192. A length that just fits does not make it grow, so 4095 and then
    // 1 more stay at 4096.
    unsigned first, second, capacity;
  } cases[] = {{4096, 0, 8192}, {4095, 0, 4096}, {4095, 1, 4096}, {4096, 1, 8192}, {1, 1, 4096}};
  for (const Case& c : cases) {
    CParserBuffer buffer;
    std::vector<BYTE> bytes(c.first + c.second, 'x');
    buffer.Append(bytes.data(), c.first);
    if (c.second != 0) buffer.Append(bytes.data(), c.second);
    EXPECT_EQ(buffer.GetCapacity(), c.capacity) << c.first << "+" << c.second;
    EXPECT_EQ(buffer.GetLength(), c.first + c.second);
  }
  CParserBuffer buffer;
  // Both a null pointer with a length and a valid pointer with length zero are refused with false.
  EXPECT_FALSE(buffer.Append(nullptr, 3));
  EXPECT_FALSE(buffer.Append(reinterpret_cast<const BYTE*>("a"), 0));
}

TEST(ParserBufferTest, ConsumeKeepsTheRestAndEmptiesAtTheEnd) {
  CParserBuffer buffer;
  buffer.Append(reinterpret_cast<const BYTE*>("abcdef"), 6);
  buffer.Consume(2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength()), "cdef");
  // New bytes go behind the unread rest, so consuming from the front must not leave a gap or bring
  // back "ab".
  buffer.Append(reinterpret_cast<const BYTE*>("gh"), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength()), "cdefgh");
  // Asking for more than the 6 bytes left is cut down to what is there, and an emptied buffer also
  // gives up its storage.
  buffer.Consume(100);
  EXPECT_EQ(buffer.GetLength(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
}

// The module's chain: control characters (mode 1) around TAB to blank
// around UTF-8 decoding.
CManagedObjectPtr<CParseFilter> ModuleChain() {
  // Built from the inside out, since each outer filter takes the inner one as its last constructor
  // argument. The returned pointer holds the outermost one.
  auto* utf8 = new CParseFilterUtf8Ext2();
  auto* tab = new CParseFilterChange('\t', ' ', utf8);
  return CManagedObjectPtr<CParseFilter>(new CParseFilterCtrl(1, tab));
}

using ChainFactory = CManagedObjectPtr<CParseFilter> (*)();

std::string RunChain(const std::string& input, ChainFactory make = ModuleChain) {
  CManagedObjectPtr<CParseFilter> chain = make();
  std::string out;
  for (char c : input) {
    // The filter writes its result over the input byte in this array and returns how many bytes to
    // keep. While a UTF-8 sequence is incomplete that is 0. Nothing is flushed after the last
    // byte, so an unfinished sequence at the end yields nothing.
    char scratch[4] = {c, 0, 0, 0};
    unsigned char kept = chain->Run(scratch);
    out.append(scratch, kept);
  }
  return out;
}

// The same chain over the input as two runs, cut at split.
std::string RunChainOnRuns(const std::string& input, std::size_t split, ChainFactory make = ModuleChain) {
  CManagedObjectPtr<CParseFilter> chain = make();
  std::string out;
  // Each part is a copy, because RunOnRun rewrites the characters in place. One chain serves both
  // parts, so a sequence begun in the first can end in the second.
  for (std::string run : {input.substr(0, split), input.substr(split)}) {
    unsigned kept = chain->RunOnRun(run.data(), static_cast<unsigned>(run.size()));
    out.append(run.data(), kept);
  }
  return out;
}

TEST(ParseFilterTest, ChainDecodesUtf8ChangesTabsAndDropsControls) {
  // The expected bytes are those of code page 1252, where the euro sign is 0x80. A well-formed
  // character the page lacks becomes one "?", whatever its length in bytes, while malformed input
  // vanishes without a mark. A byte that breaks a sequence goes with it: E9 announces three bytes,
  // so in "E9 x blank y" the x is lost and " y" remains.
  struct Case {
    const char* name;
    std::string input, output;
  } cases[] = {
      {"ascii", "Temp 134 C\r\n", "Temp 134 C\r\n"},
      {"e acute", "caf\xC3\xA9", "caf\xE9"},
      {"degree sign", "134\xC2\xB0", "134\xB0"},
      {"euro sign", "\xE2\x82\xAC", "\x80"},
      {"outside the code page", "\xE4\xB8\xAD", "?"},
      {"four bytes", "\xF0\x9F\x98\x80!", "?!"},
      {"lone ANSI byte eats the next", "\xE9x y", " y"},
      {"truncated sequence then ascii", "\xE2\x82" "a", ""},
      {"invalid lead", "\xFF" "ab", "ab"},
      {"overlong", "\xC0\xAF" "z", "z"},
      {"surrogate encoded", "\xED\xA0\x80" "q", "q"},
      {"tab", "a\tb", "a b"},
      {"0x1F passes, 0x1E and 0x7F vanish", "a\x1F\x1E\x7F" "b", "a\x1F" "b"},
      {"NUL vanishes", std::string("a\0b", 3), "ab"},
      {"CR and LF pass", "\r\n\n\r", "\r\n\n\r"},
      {"long ascii around a sequence", "Sterilisation 134\xC2\xB0" "C\tok\x01\r\n", "Sterilisation 134\xB0" "C ok\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunChain(c.input), c.output) << c.name;
    // Both ends are included, so an empty first run and an empty second run are covered too.
    for (std::size_t split = 0; split <= c.input.size(); ++split) {
      ASSERT_EQ(RunChainOnRuns(c.input, split), c.output) << c.name << " cut at " << split;
    }
  }
}

// Runs go through plain text a block of sixteen bytes at a time: a byte a
// filter must look at may sit anywhere in a block, and a run may end
// anywhere, also inside a sequence.
TEST(ParseFilterTest, RunsGiveWhatSingleBytesGiveWhereverTheSpecialBytesSit) {
  // The second and third chain hold no decoder, so for them the bytes of a UTF-8 sequence are
  // separate characters. No table of results is needed, because the byte-by-byte output serves as
  // the expectation.
  const ChainFactory chains[] = {
      ModuleChain,
      [] { return CManagedObjectPtr<CParseFilter>(new CParseFilterCtrl(0, new CParseFilterChange(";,", '.'))); },
      [] { return CManagedObjectPtr<CParseFilter>(new CParseFilterChange('\0', '\r')); },
  };
  const std::string specials[] = {"\x01",         "\x7F", "\t", std::string(1, '\0'), "\xC2\xB0", "\xE2\x82\xAC",
                                  "\xC3",         "\x80", ";",  "\r\n",               "\x1E\x1F", "\xE9x",
                                  "\xF0\x9F\x98\x80"};
  // Longer than four blocks, which are asked at once.
  const std::string plain = "Sterilisation 134.0 C at 2.10 bar: ok; holding time 03:00 min, cycle 1234";
  for (ChainFactory make : chains) {
    for (const std::string& special : specials) {
      // Moving the special bytes through every offset brings them to each position within a block
      // and across block borders.
      for (std::size_t at = 0; at <= plain.size(); ++at) {
        std::string input = plain.substr(0, at) + special + plain.substr(at);
        std::string expected = RunChain(input, make);
        for (std::size_t split = 0; split <= input.size(); ++split) {
          // Every cut near the special bytes, a few elsewhere.
          bool near = split + 2 >= at && split <= at + special.size() + 2;
          if (!near && split % 8 != 0) continue;
          ASSERT_EQ(RunChainOnRuns(input, split, make), expected) << "at " << at << " cut at " << split;
        }
      }
    }
  }
  // Many sequences and drops in one run, so that the kept bytes fall
  // behind the read ones by more than a block.
  std::string many;
  // Each repeat has 23 bytes, of which the module's chain keeps 19, so the written end falls 4
  // further behind each time and is more than sixteen behind after five repeats. The literal is
  // split after \x01 because the hex escape would otherwise swallow the letters e and f.
  for (int i = 0; i < 120; ++i) many += "ab\xC2\xB0" "cd\x01" "efghijklmnop\t" "\xE2\x82\xAC";
  for (ChainFactory make : chains) {
    std::string expected = RunChain(many, make);
    // 13 shares no factor with the 23 bytes of a repeat, so the cuts wander through all positions
    // of the pattern.
    for (std::size_t split = 0; split <= many.size(); split += 13) {
      ASSERT_EQ(RunChainOnRuns(many, split, make), expected) << "cut at " << split;
    }
  }
}

TEST(ParseFilterTest, ControlModesAndCharacterSets) {
  // Mode 1 differs from mode 0 here by letting 0x1F through, and mode 2 drops even TAB. Bytes from
  // 0x80 up are kept, although they are negative where char is signed.
  struct Case {
    int mode;
    unsigned char byte;
    bool kept;
  } cases[] = {{1, 0x1F, true}, {1, 0x1E, false}, {1, 0x00, false}, {1, 0x7F, false}, {1, 0x80, true},
               {1, 0x0D, true}, {0, 0x1F, false}, {0, 0x0A, true}, {0, 0x7F, false}, {0, 0xB0, true},
               {2, 0x09, false}, {2, 'A', true}};
  for (const Case& c : cases) {
    CParseFilterCtrl filter(c.mode);
    char scratch[4] = {static_cast<char>(c.byte), 0, 0, 0};
    EXPECT_EQ(filter.Run(scratch) != 0, c.kept) << "mode " << c.mode << " byte " << int(c.byte);
  }
  // The first argument is a set: each character in it is replaced, not the pair as a text.
  CParseFilterChange set(";,", '.');
  char scratch[4] = {',', 0, 0, 0};
  EXPECT_EQ(set.Run(scratch), 1);
  EXPECT_EQ(scratch[0], '.');
}

// Characters are converted once and remembered; what is remembered must
// follow the process code page when it changes.
TEST(ParseFilterTest, DecodedCharactersFollowAChangedAnsiCodePage) {
  // The code page belongs to the whole process, so the destructor puts it back even when an ASSERT
  // leaves the test early. Other tests here expect bytes of the page in force at the start.
  struct RestoreCodePage {
    UINT page = GetACP();
    ~RestoreCodePage() { kelo::text::SetAnsiCodePage(page); }
  } restore;
  CParseFilterUtf8Ext2 filter;
  // Takes its argument by value, since the run is rewritten and then shortened in place.
  auto by_run = [&filter](std::string run) {
    run.resize(filter.RunOnRun(run.data(), static_cast<unsigned>(run.size())));
    return run;
  };
  auto by_bytes = [&filter](const std::string& input) {
    std::string out;
    for (char c : input) {
      char scratch[4] = {c, 0, 0, 0};
      out.append(scratch, filter.Run(scratch));
    }
    return out;
  };
  // Two characters, U+00E4 and U+0434. Page 1252 has the first as E4 and lacks the second; page
  // 1251 has the second as E4 and lacks the first. A remembered result from the wrong page would
  // therefore show as the question mark on the wrong side.
  const std::string a_umlaut_de = "\xC3\xA4\xD0\xB4";
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1252));
  EXPECT_EQ(by_run(a_umlaut_de), "\xE4?");
  EXPECT_EQ(by_bytes(a_umlaut_de), "\xE4?");
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1251));
  EXPECT_EQ(by_run(a_umlaut_de), "?\xE4");
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1252));
  EXPECT_EQ(by_bytes(a_umlaut_de), "\xE4?");
}

TEST(ParseFilterTest, PartialSequenceSurvivesBetweenAppends) {
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(nullptr, new CParseFilterUtf8Ext2()));
  data->Append(reinterpret_cast<const BYTE*>("\xC3"), 1);
  // The first half waits inside the filter and does not count as buffered data.
  EXPECT_EQ(data->GetLength(), 0u);
  data->Append(reinterpret_cast<const BYTE*>("\xA9"), 1);
  ASSERT_EQ(data->GetLength(), 1u);
  EXPECT_EQ(data->GetData()[0], 0xE9);
}

TEST(ParseDataTest, WithoutAssemblyTheInputIsDiscarded) {
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(nullptr, nullptr));
  EXPECT_FALSE(data->Append(nullptr, 1));
  EXPECT_TRUE(data->Append(reinterpret_cast<const BYTE*>("abc"), 3));
  EXPECT_EQ(data->GetLength(), 3u);
  // With no assembly to cut tokens, asking for one returns false and also empties the buffer.
  EXPECT_FALSE(data->NextToken(nullptr));
  EXPECT_EQ(data->GetLength(), 0u);
}

class CCountingAssembly : public CTokenAssemblyLine {
 public:
  // Gives no token for any line, so the tests that use it look at the buffering alone.
  CTokenPtr MatchLine(const char*, unsigned) override { return {}; }
};

TEST(ParseDataTest, InputWithoutTerminatorStaysBounded) {
  // Log and reports are declared before the data object, which is given a pointer to the log, so
  // they are destroyed after it.
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new CCountingAssembly, nullptr));
  data->SetLog(&log);
  std::string chunk(64 * 1024, 'x');
  for (int i = 0; i < 100; ++i) {
    data->Append(reinterpret_cast<const BYTE*>(chunk.data()), static_cast<unsigned>(chunk.size()));
    EXPECT_FALSE(data->NextToken(nullptr));
  }
  EXPECT_LE(data->GetLength(), kelo::parsers::kMaxBufferedBytes);
  // The bound is passed again and again in 100 appends of 64 KiB, yet the loss is reported a
  // single time.
  EXPECT_EQ(reports.size(), 1u);
}

// Through filters that work on runs as without filters: beyond the bound
// the oldest bytes give way, once reported, and the newest stay.
TEST(ParseDataTest, FilteredInputWithoutTerminatorStaysBounded) {
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  // The pointer returned by ModuleChain is a temporary that dies at the end of this statement, so
  // the data object needs its own hold on the chain.
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(new CCountingAssembly, ModuleChain().Get()));
  data->SetLog(&log);
  std::string chunk(64 * 1024 + 7, 'x');
  for (int i = 0; i < 100; ++i) {
    // Marks the last byte of each chunk, so that the end of the buffer tells which append it came
    // from.
    chunk.back() = static_cast<char>('a' + i % 26);
    data->Append(reinterpret_cast<const BYTE*>(chunk.data()), static_cast<unsigned>(chunk.size()));
    EXPECT_FALSE(data->NextToken(nullptr));
  }
  EXPECT_EQ(data->GetLength(), kelo::parsers::kMaxBufferedBytes);
  // The last round has i = 99, and 99 % 26 is 21, so a "v" at the end proves that the newest bytes
  // were kept.
  EXPECT_EQ(data->GetData()[data->GetLength() - 1], 'a' + 99 % 26);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
