// The frames of the Mocom link: their fields and both check sum forms, the
// phases' state codes, the program and error texts of both layouts, and how
// the cutter takes frames, waits only for a frame's beginning and
// resynchronises on 'S'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/mocom_generic/mocom_generic_family.h"
#include "parsers/mocom_generic/parse_data_mc.h"
#include "parsers/mocom_generic/states_mc.h"
#include "parsers/mocom_generic/tests/mocom_frames.h"
#include "parsers/mocom_generic/token_mc.h"

namespace kelo::parsers::mocom {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::mocom::testing;

// The pointer borrows the string's buffer, so it holds only while that string lives unchanged. A
// temporary may be passed to the CTokenMcFrame constructor because the token copies its 99 bytes
// before the full expression ends.
const BYTE* Bytes(const std::string& frame) { return reinterpret_cast<const BYTE*>(frame.data()); }

// The tokens in the order they were cut, and the number of bytes still in the buffer once no
// further token came out.
struct Cut {
  std::vector<CTokenPtr> tokens;
  unsigned left = 0;
};

// Feeds the whole stream in one piece and drains it until an empty token. The length is read only
// after that, so it counts what the cutter holds back and not what it had yet to look at.
Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataMc> data = MakeManaged<CParseDataMc>();
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) cut.tokens.push_back(token);
  cut.left = data->GetLength();
  return cut;
}

// The cast is unchecked, so the token must be one that was built as a CTokenMcFrame.
const CTokenMcFrame& FrameOf(const CTokenPtr& token) { return static_cast<const CTokenMcFrame&>(*token); }

// The values are chosen so that a wrong offset or byte order shows: 0x0153 is sent as "5301" and
// would read as 0x5301 without the swap, and the two cycle numbers differ so that neither layout
// can pass with the other's field.
TEST(MocomFrames, FieldsDecodeAsTheDeviceWritesThem) {
  Fields fields;
  // Eight characters with blanks inside: only the outer ones are trimmed, so the inner runs have
  // to survive.
  fields.device = " B 7   A";
  fields.futura_cycle = 0x0153;
  fields.millenium_cycle = 0x1234;
  fields.program = 0x0C;
  fields.group = 0xFF;
  fields.error = 0x15;
  fields.sensors[0] = "0A01";
  fields.sensors[4] = "0580";
  fields.phase = 0xB4;
  const CTokenMcFrame frame(Bytes(Frame(fields)));
  EXPECT_EQ(frame.GetDeviceId(), "B 7   A");
  EXPECT_EQ(frame.GetCycleNumber(Family::kFutura), 0x0153u);
  EXPECT_EQ(frame.GetCycleNumber(Family::kMillenium), 0x1234u);
  EXPECT_EQ(frame.GetProgramCode(), 12u);
  EXPECT_EQ(frame.GetProgramGroup(), 255u);
  EXPECT_EQ(frame.GetErrorCode(), 0x15u);
  EXPECT_EQ(frame.GetPhase(), 180u);
  EXPECT_EQ(frame.GetUnitLength(), kFrameLength);

  // Sensor text, sensor number, stored value.
  struct Case {
    const char* text;
    unsigned sensor;
    std::int32_t value;
  } cases[] = {
      {"0A01", 1, 266},   {"FFFF", 4, 65535}, {"0580", 5, 95},    {"0500", 5, 105},  {"0000", 5, 100},
      {"6400", 5, 200},   {"6480", 5, 0},     {"FFFF", 5, -32667}, {"FF7F", 5, 32867},
      // A field that is not hexadecimal reads as 0.
      {"0G01", 2, 0},     {"0G01", 5, 100},
  };
  // Each case sets one sensor and leaves the others at "0000". Sensor 5 reads its word as sign and
  // magnitude around 100: "6480" is 0x8064, so -100 + 100 gives 0, and "FFFF" gives -32767 + 100 =
  // -32667.
  for (const Case& c : cases) {
    Fields one;
    one.sensors[c.sensor - 1] = c.text;
    const CTokenMcFrame token(Bytes(Frame(one)));
    EXPECT_EQ(token.GetSensor(c.sensor), c.value) << c.text << " in sensor " << c.sensor;
    const auto& samples = token.Samples().Items();
    const char* keys[] = {kSensor01, kSensor02, kSensor03, kSensor04, kSensor05};
    // Samples are stored unsigned, so -32667 lies there as 0xFFFF8065 and must be cast back to
    // compare equal.
    EXPECT_EQ(static_cast<std::int32_t>(samples.at(keys[c.sensor - 1])), c.value) << c.text;
  }
}

// The pairs sit on the edges of the ranges, such as 29 and 30 or 179 and 180, where an off-by-one
// in a bound would show.
TEST(MocomFrames, PhasesGiveTheirStateCodes) {
  const std::vector<std::pair<unsigned, ULONG>> states = {
      {0, 0},    {29, 0},   {30, 6},   {39, 6},   {40, 7},   {50, 8},   {60, 9},   {70, 10},  {99, 10},
      {100, 15}, {110, 16}, {120, 17}, {130, 18}, {140, 20}, {150, 21}, {160, 22}, {179, 23}, {180, 5},
      {199, 5},  {200, 24}, {201, 5},  {255, 5},
  };
  for (const auto& [phase, state] : states) {
    EXPECT_EQ(StateOfPhase(phase), state) << phase;
    // A phase runs exactly when its state is neither 0 nor 5. Phase 200 therefore runs with state
    // 24, although its neighbours 199 and 201 do not.
    EXPECT_EQ(IsRunningPhase(phase), state != 0 && state != 5) << phase;
  }
}

// Millenium code 3 is tried with groups 10, 11 and 12 to show the group alone changing the text; a
// pair without a text falls back to "3 - 12". The literals are split after \xB0 because the C that
// follows is a hex digit and would otherwise join the escape.
TEST(MocomFrames, ProgramsAndErrorsHaveTheirLayoutsTexts) {
  struct Program {
    Family family;
    unsigned code;
    unsigned group;
    const char* name;
  } programs[] = {
      {Family::kMillenium, 0, 9, "134\xB0" "C POREUX"},  {Family::kMillenium, 11, 255, "TEST HELIX"},
      {Family::kMillenium, 12, 9, "12 - 9"},             {Family::kMillenium, 3, 10, "TEST DE VIDE"},
      {Family::kMillenium, 3, 11, "TEST HELIX"},         {Family::kMillenium, 3, 12, "3 - 12"},
      {Family::kFutura, 4, 0, "134\xB0" "C EMBALL\xC9"}, {Family::kFutura, 8, 0, "8 - 0"},
      {Family::kFutura, 9, 0, "134\xB0" "C PRION"},      {Family::kFutura, 10, 7, "TEST DE VIDE"},
      {Family::kFutura, 16, 0, "134\xB0" "C FLASH"},     {Family::kFutura, 255, 0, "XXX\xB0" "C PERSONNALISE"},
  };
  for (const Program& p : programs) {
    EXPECT_EQ(ProgramName(p.family, p.code, p.group), p.name) << p.code << "/" << p.group;
  }
  // Codes are given in hex or decimal, but the fallback text is decimal: 95 and 51 have no entry
  // and come back as "95" and "51". The same kind of code is spelt differently per layout, "E000"
  // against "E 000".
  struct Error {
    Family family;
    unsigned code;
    const char* text;
  } errors[] = {
      {Family::kFutura, 0, "OK"},        {Family::kFutura, 0x15, "E000"},       {Family::kFutura, 1, "H410"},
      {Family::kFutura, 94, "Printer: not ready"}, {Family::kFutura, 95, "95"}, {Family::kMillenium, 0, "OK"},
      {Family::kMillenium, 23, "E 000"}, {Family::kMillenium, 50, "A 024"},     {Family::kMillenium, 51, "51"},
  };
  for (const Error& e : errors) EXPECT_EQ(ErrorText(e.family, e.code), e.text) << e.code;
}

TEST(MocomFrames, BothCheckSumFormsAreAcceptedAndAWrongOneIsSkipped) {
  Fields plain;
  plain.sensors[0] = "0A01";
  Fields xored = plain;
  xored.sum = Sum::kXor;
  Fields wrong = plain;
  wrong.sum = Sum::kWrong;
  // A reading of its own, 65535, so that a wrongly accepted frame would appear in the values
  // instead of passing for the sound one with 266.
  wrong.sensors[0] = "FFFF";
  const std::string sound = Frame(plain);
  struct Case {
    const char* name;
    std::string stream;
    std::vector<std::int32_t> sensor01;  // of the tokens, in order
    // Bytes that must remain buffered: 98 for a frame lacking only its line feed, but 0 for input
    // that can never become a frame.
    unsigned left;
  } cases[] = {
      {"plain sum", sound, {266}, 0},
      {"sum xor 0x0A", Frame(xored), {266}, 0},
      {"a wrong sum is skipped to the next start", Frame(wrong) + sound, {266}, 0},
      {"garbage before a frame", "\r\n??" + sound, {266}, 0},
      {"a buffer without S is cleared", std::string(150, '0'), {}, 0},
      {"a frame's beginning waits", sound.substr(0, 98), {}, 98},
      {"a lone S waits", "S", {}, 1},
      // A start whose 99th byte is no line feed: the real frame follows.
      {"a cut frame before a whole one", sound.substr(0, 40) + sound, {266}, 0},
      {"a frame without its line end", sound.substr(0, 98) + "x" + sound, {266}, 0},
      {"two frames in one piece", sound + Frame(xored), {266, 266}, 0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    std::vector<std::int32_t> values;
    for (const CTokenPtr& token : cut.tokens) {
      ASSERT_TRUE(token->IsValid()) << c.name;
      values.push_back(FrameOf(token).GetSensor(1));
    }
    // Comparing the whole list checks the number of tokens and their order as well as their
    // readings.
    EXPECT_EQ(values, c.sensor01) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
}

// Skipped input shows in the parser's log, once, and clean input not at all.
TEST(MocomFrames, SkippedInputIsReportedOnce) {
  Fields wrong;
  wrong.sum = Sum::kWrong;
  struct Case {
    const char* name;
    std::string stream;
    // Part of the expected text. In the last case input is skipped twice, first 4 bytes and later
    // a whole frame, and the report names only the first 4.
    const char* report;  // null: none
  } cases[] = {
      {"clean frames", Frame({}) + Frame({}), nullptr},
      {"a frame with a wrong sum", Frame(wrong) + Frame({}), "99 bytes that began no packet were dropped"},
      {"garbage before frames and a wrong sum between", "\r\n??" + Frame({}) + Frame(wrong) + Frame({}),
       "4 bytes that began no packet were dropped"},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CParseDataMc> data = MakeManaged<CParseDataMc>();
    kelo::parsers::CParserLog log;
    std::vector<std::string> reports;
    log.SetSink([&](const std::string& text) { reports.push_back(text); });
    // The log is attached before any byte is appended, so that the very first skip can reach it.
    data->SetLog(&log);
    data->Append(Bytes(c.stream), static_cast<unsigned>(c.stream.size()));
    // The tokens themselves do not matter here; draining the buffer is what makes the cutter skip.
    while (data->NextToken(nullptr)) {
    }
    ASSERT_EQ(reports.size(), c.report != nullptr ? 1u : 0u) << c.name;
    // Only a part is searched for, so the log may put other text around it.
    if (c.report != nullptr) EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
  }
}

// Whatever arrives, the cutter leaves no more than a frame's beginning.
TEST(MocomFrames, EveryCallLeavesLessThanAFrame) {
  CManagedObjectPtr<CParseDataMc> data = MakeManaged<CParseDataMc>();
  std::string noise;
  // A fixed pattern, so each run sees the same bytes. About one byte in eleven is forced to 'S',
  // the first at i = 0 and the next at i = 10, which gives the cutter many false starts to reject.
  for (unsigned i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 67 + (i >> 3)) % 11 == 0 ? 'S' : i * 31));
  noise += Frame({});
  std::size_t frames = 0;
  // 99 is no multiple of 13, so the frame is bound to straddle several pieces. The 4195 bytes end
  // in a piece of 9, which substr shortens by itself.
  for (std::size_t done = 0; done < noise.size(); done += 13) {
    const std::string piece = noise.substr(done, 13);
    data->Append(Bytes(piece), static_cast<unsigned>(piece.size()));
    while (CTokenPtr token = data->NextToken(nullptr)) ++frames;
    // The bound holds only after draining: a start is kept waiting while fewer than 99 bytes
    // follow it, and with 99 there it is either taken or rejected.
    ASSERT_LT(data->GetLength(), kFrameLength) << "after " << done;
  }
  // One frame means both that no false start in the noise passed the checks and that the last of
  // them did not swallow the real frame.
  EXPECT_EQ(frames, 1u) << "the frame after the noise";
}

}  // namespace
}  // namespace kelo::parsers::mocom
