// The Cefla status frame: how its fields read (the 3412 word order, the
// chamber pressure's sign, the clock, the notification code), and how the
// cutter takes long and short frames, skips bad ones and resynchronises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/cefla_generic/cefla_generic_family.h"
#include "parsers/cefla_generic/parse_data_cefla.h"
#include "parsers/cefla_generic/tests/cefla_frames.h"
#include "parsers/cefla_generic/token_cefla.h"
#include "parsers/framework/parser_limits.h"

namespace kelo::parsers::cefla {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::cefla::testing;

// The pointer looks into the string's own buffer, so the string must outlive its use and stay
// unchanged meanwhile.
const BYTE* Bytes(const std::string& frame) { return reinterpret_cast<const BYTE*>(frame.data()); }

CTokenCeflaInfoGeneric TokenOf(const Frame& frame) {
  // The bytes need a named local because the token is built from a bare pointer. The token copies
  // its payload, so it stays valid once this string is gone.
  const std::string bytes = FrameBytes(frame);
  return CTokenCeflaInfoGeneric(Bytes(bytes), static_cast<unsigned>(bytes.size()));
}

// Sensors count from 1 here, so 5 means kSensors[4]. A sample that was not set gives 0xDEADBEEF,
// which no reading of four hexadecimal characters can equal, so it cannot pass for a sensor that
// reports 0.
ULONG SampleOf(const CTokenCeflaInfoGeneric& token, unsigned sensor) {
  auto found = token.Samples().Items().find(kSensors[sensor - 1].key);
  return found != token.Samples().Items().end() ? found->second : 0xDEADBEEF;
}

// The swap comes before the sign: "E883" becomes 0x83E8, whose low 15 bits are 1000, so 1000 -
// 1000 gives 0. "D087" becomes 0x87D0, or minus 2000, and the resulting -1000 is stored as 65536 -
// 1000 = 64536. Unreadable text counts as a deviation of 0 and so shows as 1000, not as 0.
TEST(CeflaFrames, TheChamberPressureIsSignAndMagnitudeAroundAThousand) {
  struct Case {
    const char* chars;  // as they arrive at offset 57
    ULONG stored;
  } cases[] = {
      {"0580", 995},   // 0x8005: minus 5
      {"0500", 1005},  // 0x0005
      {"0000", 1000},
      {"E883", 0},     // 0x83E8: minus 1000
      {"D007", 3000},  // 0x07D0
      {"D087", 64536},  // minus 2000 wraps within 16 bits
      {"05X0", 1000},  // not hexadecimal: read as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SampleOf(TokenOf({.raw = {{57, c.chars}}}), 5), c.stored) << c.chars;
  }
}

TEST(CeflaFrames, FieldsReadAsHexadecimalTextInTheirWordOrder) {
  const CTokenCeflaInfoGeneric frame =
      TokenOf({.cycles_ok = 0x0123, .cycles_total = 0x0456, .program = 21, .phase = 180,
               .words = {{41, 0x012C}, {45, 0x0A0B}, {105, 0x1234}, {155, 50}}});
  // The phase arrives in reading order, so 0x00B4 is 180 directly. The total count 0x0456 arrives
  // as "5604", and FieldText leaves it that way; only FieldNumber swaps it.
  EXPECT_EQ(frame.FieldText(kFieldPhase), "00B4");
  EXPECT_EQ(frame.GetPhase(), 180u);
  EXPECT_TRUE(frame.IsRunning());
  EXPECT_EQ(frame.FieldText(kFieldProgram), "15");
  EXPECT_EQ(frame.GetProgram(), 21u);
  EXPECT_TRUE(frame.IsSpecialProgram());
  EXPECT_EQ(frame.FieldText(kFieldCyclesTotal), "5604");
  EXPECT_EQ(frame.GetCycleCounter(), 0x0456u) << "a long frame counts all cycles";
  EXPECT_EQ(TokenOf({.cycles_ok = 0x0123, .is_long = false}).GetCycleCounter(), 0x0123u) << "a short one the good ones";
  EXPECT_EQ(frame.GetSerialNumber(), "CF000042");
  EXPECT_EQ(SampleOf(frame, 1), 300u);
  EXPECT_EQ(SampleOf(frame, 2), 0x0A0Bu);
  EXPECT_EQ(SampleOf(frame, 12), 0x1234u);
  EXPECT_EQ(SampleOf(frame, 16), 50u);
  EXPECT_FALSE(TokenOf({.phase = 9}).IsRunning());
  EXPECT_FALSE(TokenOf({.program = 20}).IsSpecialProgram());
  EXPECT_TRUE(TokenOf({.program = 22}).IsSpecialProgram());
}

// Bad clocks fail at two stages: the 'X' stops at the digit check, while day 32 and month 13 are
// all digits and are turned down by COleDateTime. Codes lose characters only at their end: "E1 0"
// drops the '0' and then the blank, but "A0B0" keeps its inner zero.
TEST(CeflaFrames, TheClockAndTheNotificationCode) {
  struct Clock {
    const char* text;
    const char* read;  // "" for an invalid date
  } clocks[] = {{"291226103005", "2026-12-29 10:30:05"}, {"010100000000", "2000-01-01 00:00:00"},
                {"321226103005", ""}, {"2912261030X5", ""}, {"291326103005", ""}};
  for (const Clock& c : clocks) {
    const COleDateTime clock = TokenOf({.clock = c.text}).GetDateTime();
    // The formatted text is a temporary that lives to the end of this statement, by which time
    // `read` holds its own copy.
    const std::string read =
        clock.GetStatus() == COleDateTime::valid ? clock.Format("%Y-%m-%d %H:%M:%S").GetString() : "";
    EXPECT_EQ(read, c.read) << c.text;
  }
  struct Code {
    const char* field;
    const char* code;
  } codes[] = {{"E123", "E123"}, {"E1 0", "E1"}, {"W300", "W3"}, {"0000", ""}, {"    ", ""}, {"A0B0", "A0B"}};
  for (const Code& c : codes) EXPECT_EQ(TokenOf({.code = c.field}).GetNotificationCode(), c.code) << c.field;
}

// Programs 0 and 28 lie just outside the named range and phase 11 falls in a gap of the phase
// table, so they take the numbered fallback. The literal is split after \xB0 because a following
// 'C' would be read as part of the hexadecimal escape.
TEST(CeflaFrames, ProgramAndPhaseNames) {
  struct Case {
    std::string name;
    const char* expected;
  } cases[] = {
      {ProgramName(1), "S 134\xB0" "C Hollow Unwrapped"}, {ProgramName(22), "PowerFail"},
      {ProgramName(27), "Final Emptying"}, {ProgramName(0), "Program: 0"}, {ProgramName(28), "Program: 28"},
      {PhaseName(10), "Start cycle"}, {PhaseName(120), "Sterilization start"}, {PhaseName(180), "Cycle end"},
      {PhaseName(11), "Phase: 11"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

// What the cutter answers for a stream: the length of each frame it took,
// then the bytes it keeps waiting.
struct Cut {
  std::vector<unsigned> frames;
  unsigned left = 0;
};

Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataCefla> data(new CParseDataCefla());
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  // The remainder is read only after NextToken has come back empty, since earlier calls still
  // consume the buffer.
  while (CTokenPtr token = data->NextToken(nullptr)) {
    cut.frames.push_back(static_cast<CTokenStream&>(*token).GetUnitLength());
  }
  cut.left = data->GetLength();
  return cut;
}

TEST(CeflaFrames, TheCutterTakesLongAndShortFramesAndSkipsBadOnes) {
  const std::string good = FrameBytes({});
  const std::string shortf = FrameBytes({.is_long = false});
  const std::string off_by_one = FrameBytes({.sum_error = 1});
  std::string no_line_feed = good;
  // The sum covers bytes 0 to 163, so this change at 165 leaves it right and only the line feed
  // test can refuse the frame.
  no_line_feed[165] = '\r';
  struct Case {
    const char* name;
    std::string stream;
    std::vector<unsigned> frames;
    unsigned left;
  } cases[] = {
      {"a long frame", good, {166}, 0},
      {"its sum off by one: skipped, the next frame taken", off_by_one + good, {166}, 0},
      {"its line feed missing", no_line_feed + good, {166}, 0},
      {"garbage before it", "xx\n0S0" + good, {166}, 0},
      {"a short frame alone", shortf, {164}, 0},
      {"a short frame and one byte", shortf + "S", {164}, 1},
      // One read that brings several short frames keeps every one.
      {"three short frames in one read", shortf + shortf + shortf, {164, 164, 164}, 0},
      {"a short frame, then a long one", shortf + good, {164, 166}, 0},
      {"a short frame behind bytes that are no frame", shortf + "\r\n" + shortf, {164, 164}, 0},
      {"a long frame's beginning waits", good.substr(0, 165), {}, 165},
      {"a bad frame's beginning drops to the next 'S'", off_by_one + good.substr(0, 100), {}, 100},
      {"no 'S' at all", std::string(300, '0'), {}, 0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.frames, c.frames) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
}

// Whatever arrives, a call leaves no more than a frame's beginning, and
// dropped input shows in the log once.
TEST(CeflaFrames, EveryCallLeavesLessThanALongFrame) {
  CManagedObjectPtr<CParseDataCefla> data(new CParseDataCefla());
  kelo::parsers::CParserLog log;
  int reports = 0;
  log.SetSink([&](const std::string&) { ++reports; });
  data->SetLog(&log);
  std::string noise;
  // 67 leaves 1 when divided by 11, so an 'S' falls on about every eleventh byte, giving the
  // cutter many false starts. The formula is fixed, so a failure repeats exactly.
  for (unsigned i = 0; i < 8192; ++i) noise.push_back(static_cast<char>((i * 67 + (i >> 3)) % 11 == 0 ? 'S' : i * 31));
  // Each range replaced is as long as its frame, so the noise keeps its 8192 bytes.
  noise.replace(3000, 166, FrameBytes({}));
  noise.replace(5000, 164, FrameBytes({.is_long = false}));
  // 17 divides neither 164 nor 166, so both frames arrive spread over several calls; the last
  // piece has only 15 bytes.
  for (std::size_t done = 0; done < noise.size(); done += 17) {
    const std::string piece = noise.substr(done, 17);
    data->Append(Bytes(piece), static_cast<unsigned>(piece.size()));
    while (data->NextToken(nullptr)) {
    }
    ASSERT_LE(data->GetLength(), CeflaGenericFamily::kLeftAfterCall) << "after " << done;
  }
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace kelo::parsers::cefla
