// The Hawo dialogue under a frozen clock: model detection, counter polling,
// the read-out of a sealing into a text or binary record, refused, empty
// and missing answers, each call as one row of a table.
#include <gtest/gtest.h>

#include <string>

#include "protocols/hawo/hawo_telegram.h"
#include "protocols/hawo/protocol_state_hawo.h"
#include "protocols/testing/dialogue.h"

using kelo::hawo::CProtocolStateHawo;

namespace {

using kelo::hawo::CResultSetHawo;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::protocol_testing::Step;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// A command as the sealer receives it, and a line as it answers.
Bytes Cmd(const std::string& command) { return Text(command + "\r\n"); }
Bytes Line(const std::string& text) { return Text(text + "\r\n"); }

CProtocolStateHawo* TextState() { return new CProtocolStateHawo(CResultSetHawo::ModeText); }
CProtocolStateHawo* BinaryState() { return new CProtocolStateHawo(CResultSetHawo::ModeBinary); }

// Model, number and two counter polls: the first counter is only learnt,
// the second (different) starts the read-out.
std::vector<Step> StartHm20() {
  return {
      {0, {}, Cmd("RF59"), {}},
      {30, Line("HM 20"), {}, {}},
      {0, {}, Cmd("RF51"), {}},
      {30, Line("  1234 "), {}, {}},
      {0, {}, Cmd("RF8 S"), {}},
      {30, Line("0000100"), {}, {}},
      {99, {}, {}, {}},
      {1, {}, Cmd("RF8 S"), {}},
      {30, Line("0000101"), {}, {}},
      {100, {}, Cmd("RF22"), {}},
  };
}

// The read-out of a type 2 sealing after its temperature request.
std::vector<Step> ReadOutHm20(const Bytes& record) {
  return {
      {30, Line("121"), {}, {}},        {0, {}, Cmd("RF21"), {}},
      {30, Line("1500"), {}, {}},       {0, {}, Cmd("RF20"), {}},
      {30, Line("2.5"), {}, {}},        {0, {}, Cmd("RF2"), {}},
      {30, Line("21.12.2026 14:35"), {}, {}}, {0, {}, Cmd("RF5"), {}},
      {30, Line("Meier"), {}, {}},      {0, {}, Cmd("RF6"), {}},
      {30, Line("42"), {}, {}},         {0, {}, Cmd("RF4"), {}},
      {30, Line("CH-77"), {}, {}},      {0, {}, Cmd("RF3 A"), {}},
      {30, Line("21.06.2027"), {}, record},
      {99, {}, {}, {}},                 {1, {}, Cmd("RF8 S"), {}},
  };
}

const std::string kHm20Text = "1234\nMeier\nCH-77\n21.06.2027\n0000101\n21.12.2026 14:35\n121\n1500\n2.5\n2\r";

Bytes Hm20Binary() {
  Bytes r(54, 0);
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put32(0, 1234), put32(4, 101), put32(8, 42);
  r[12] = 2, r[13] = 121, r[14] = 0;
  const BYTE time[6] = {0x21, 0x12, 0x20, 0x26, 0x14, 0x35};
  std::copy(time, time + 6, r.begin() + 15);
  std::string duration = "2.5", pressure = "1500", user = "Meier";
  std::copy(duration.begin(), duration.end(), r.begin() + 21);
  std::copy(pressure.begin(), pressure.end(), r.begin() + 27);
  std::copy(user.begin(), user.end(), r.begin() + 32);
  return r;
}

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(HawoDialogue, ASealingOfAType2SealerBecomesOneTextRecord) {
  StateDriver driver(TextState());
  RunDialogue(driver, Join(StartHm20(), ReadOutHm20(Text(kHm20Text))));
}

TEST(HawoDialogue, TheUsbClassHandsTheSameSealingOverAs54Bytes) {
  StateDriver driver(BinaryState());
  RunDialogue(driver, Join(StartHm20(), ReadOutHm20(Hm20Binary())));
}

// Types 4 and 6 ask with their own commands and end the read-out with the
// user batch counter; an empty user counter waits for another answer.
TEST(HawoDialogue, AType4SealerUsesItsCommandsAndEndsWithTheUserCounter) {
  std::string record = "77\n\n\n\n12\n01.02.2026 08:09\n180\n900\n10.5\n4\r";
  StateDriver driver(TextState());
  RunDialogue(driver, {
                          {0, {}, Cmd("RF59"), {}},
                          {30, Line("HM 46"), {}, {}},
                          {0, {}, Cmd("RF51"), {}},
                          {30, Line("77"), {}, {}},
                          {0, {}, Cmd("RF6 G"), {}},
                          {30, Line("11"), {}, {}},
                          {100, {}, Cmd("RF6 G"), {}},
                          {30, Line("12"), {}, {}},
                          {100, {}, Cmd("RF1 I"), {}},
                          {30, Line("180"), {}, {}},
                          {0, {}, Cmd("RF21 I"), {}},
                          {30, Line("900"), {}, {}},
                          {0, {}, Cmd("RF20 I"), {}},
                          {30, Line("10.5"), {}, {}},
                          {0, {}, Cmd("RF2"), {}},
                          {30, Line("01.02.2026 08:09"), {}, {}},
                          {0, {}, Cmd("RF6 S"), {}},
                          {30, Line(""), {}, {}},
                          {3999, Text("5"), {}, {}},
                          {1, Text("\r\n"), {}, Text(record)},
                          {100, {}, Cmd("RF6 G"), {}},
                      });
}

// Types 7 and 9 wait up to 60 s for the sealer's "OK" between polls.
TEST(HawoDialogue, AType7SealerWaitsForOkBetweenPolls) {
  StateDriver driver(TextState());
  RunDialogue(driver, {
                          {0, {}, Cmd("RF59"), {}},
                          {30, Line("hm 7"), {}, {}},
                          {0, {}, Cmd("RF51"), {}},
                          {30, Line("5"), {}, {}},
                          {0, {}, Cmd("RF8 S"), {}},
                          {30, Line("300"), {}, {}},
                          {100, {}, {}, {}},  // the "OK" wait sends nothing
                          {59000, {}, {}, {}},
                          {30, Line("OK"), {}, {}},
                          {0, {}, Cmd("RF8 S"), {}},
                          {30, Line("300"), {}, {}},
                          {100, {}, {}, {}},
                          {60000, {}, {}, {}},
                          {1, {}, Cmd("RF59"), {}},
                      });
}

// Refused values and bare "OK" answers: the same command again after 200 ms
// (2000 ms for the model); a value that came with "OK" counts as bare "OK".
TEST(HawoDialogue, RefusedAnswersRepeatTheCommandAfterTheirDelay) {
  StateDriver driver(TextState());
  RunDialogue(driver, {
                          {0, {}, Cmd("RF59"), {}},
                          {30, Line("HX 99"), {}, {}},
                          {1999, {}, {}, {}},
                          {1, {}, Cmd("RF59"), {}},
                          {30, Line("hd 6"), {}, {}},
                          {0, {}, Cmd("RF51"), {}},
                          {30, Text("1234\r\nOK\r\n"), {}, {}},
                          {199, {}, {}, {}},
                          {1, {}, Cmd("RF51"), {}},
                          {30, Line("12a4"), {}, {}},
                          {200, {}, Cmd("RF51"), {}},
                          {30, Line("99999999999"), {}, {}},
                          {200, {}, Cmd("RF51"), {}},
                          {30, Text("12"), {}, {}},
                          {30, Text("34\r"), {}, {}},
                          {0, Text("\n"), Cmd("RF8 S"), {}},
                      });
  EXPECT_EQ(static_cast<CProtocolStateHawo*>(driver.State())->GetMachineType(), 9);
}

// A text value spread over two lines would break the text record's lines.
TEST(HawoDialogue, ATextValueOfTwoLinesIsRefused) {
  std::vector<Step> steps = StartHm20();
  std::vector<Step> read_out = ReadOutHm20({});
  steps.insert(steps.end(), read_out.begin(), read_out.begin() + 8);  // up to the user request
  steps.push_back({30, Text("Meier\r\nX\r\n"), {}, {}});
  steps.push_back({200, {}, Cmd("RF5"), {}});
  StateDriver driver(TextState());
  RunDialogue(driver, steps);
}

// Silence in the middle of a read-out starts over with the model and a
// reset result set: no record, and the first counter after the restart is
// only learnt. A missing date of expiry, however, completes its record.
TEST(HawoDialogue, SilenceRestartsTheDialogueExceptForTheDateOfExpiry) {
  std::vector<Step> steps = StartHm20();
  steps.push_back({4000, {}, {}, {}});
  steps.push_back({1, {}, Cmd("RF59"), {}});
  steps.push_back({30, Line("HM 20"), {}, {}});
  steps.push_back({0, {}, Cmd("RF51"), {}});
  steps.push_back({30, Line("1234"), {}, {}});
  steps.push_back({0, {}, Cmd("RF8 S"), {}});
  steps.push_back({30, Line("0000102"), {}, {}});
  steps.push_back({100, {}, Cmd("RF8 S"), {}});
  steps.push_back({30, Line("0000103"), {}, {}});
  steps.push_back({100, {}, Cmd("RF22"), {}});
  std::vector<Step> read_out = ReadOutHm20({});
  read_out.resize(read_out.size() - 3);  // up to the date of expiry request
  steps = Join(steps, read_out);
  std::string record = "1234\nMeier\nCH-77\n\n0000103\n21.12.2026 14:35\n121\n1500\n2.5\n2\r";
  steps.push_back({30, Text("21.06"), {}, {}});
  steps.push_back({3970, {}, {}, {}});
  steps.push_back({1, {}, {}, Text(record)});
  steps.push_back({100, {}, Cmd("RF8 S"), {}});
  StateDriver driver(TextState());
  RunDialogue(driver, steps);
}

// A value that is not answered is never the previous sealing's: the
// second read-out's missing date of expiry stays empty.
TEST(HawoDialogue, ARecordCarriesOnlyItsOwnSealingsValues) {
  std::vector<Step> steps = Join(StartHm20(), ReadOutHm20(Text(kHm20Text)));
  steps.push_back({30, Line("0000102"), {}, {}});
  steps.push_back({100, {}, Cmd("RF22"), {}});
  std::vector<Step> read_out = ReadOutHm20({});
  read_out.resize(read_out.size() - 3);
  steps = Join(steps, read_out);
  steps.push_back({4001, {}, {}, Text("1234\nMeier\nCH-77\n\n0000102\n21.12.2026 14:35\n121\n1500\n2.5\n2\r")});
  StateDriver driver(TextState());
  RunDialogue(driver, steps);
}

// The send delays and the time-out count in 64-bit ticks across the wrap.
TEST(HawoDialogue, SendDelayAndTimeOutHoldAcrossTheTickWrap) {
  StateDriver driver(TextState(), 0xFFFFFFFFull - 60);
  RunDialogue(driver, {
                          {0, {}, Cmd("RF59"), {}},
                          {10, Line("HM 20"), {}, {}},
                          {0, {}, Cmd("RF51"), {}},
                          {10, Line("1"), {}, {}},
                          {0, {}, Cmd("RF8 S"), {}},
                          {10, Line("7"), {}, {}},  // 30 ms before the wrap
                          {50, {}, {}, {}},         // 20 ms after it
                          {50, {}, Cmd("RF8 S"), {}},
                          {4000, {}, {}, {}},
                          {1, {}, Cmd("RF59"), {}},
                      });
}

TEST(HawoDialogue, TextWithoutALineEndIsNotKeptBeyondItsBound) {
  StateDriver driver(TextState());
  auto* state = static_cast<CProtocolStateHawo*>(driver.State());
  driver.Feed({});
  for (int i = 0; i < 5; ++i) driver.Feed(Bytes(1500, 'x'));
  EXPECT_LE(state->GetReceiveLength(), CProtocolStateHawo::kMaxReceive);
  RunDialogue(driver, {{0, Line("HM 20"), {}, {}},
                       {0, {}, Cmd("RF51"), {}},
                       {0, Line("1"), {}, {}},
                       {0, {}, Cmd("RF8 S"), {}}});
}

TEST(HawoValues, MachineTypesByModelText) {
  struct Case {
    const char* text;
    LONG code;
  } cases[] = {{"HD 650", 9}, {"hm 2000", 2}, {"HM3010", 3}, {"HM 46", 4}, {"hm66", 6},
               {"HM 7", 7},   {"hm 850", 8},  {"HM 880", 8}, {"HM 10", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(kelo::hawo::MachineTypeFromText(c.text), c.code) << c.text;
}

TEST(HawoValues, DateAndTimeInBcd) {
  struct Case {
    const char* text;
    bool ok;
    BYTE bcd[6];
  } cases[] = {
      {"21.12.2026 14:35", true, {0x21, 0x12, 0x20, 0x26, 0x14, 0x35}},
      {"21-12-2026 14:35", true, {0x21, 0x12, 0x20, 0x26, 0x14, 0x35}},
      {"21.12.2026-14:35", true, {0x21, 0x12, 0x20, 0x26, 0x14, 0x35}},
      {"01.02.99 08:09", true, {0x01, 0x02, 0x19, 0x99, 0x08, 0x09}},
      {"32.13.2026", false, {}},
      {"::", false, {}},
  };
  for (const Case& c : cases) {
    BYTE bcd[6] = {};
    EXPECT_EQ(kelo::hawo::TimeToBcd(c.text, bcd), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(Bytes(bcd, bcd + 6), Bytes(c.bcd, c.bcd + 6)) << c.text;
    }
  }
}

}  // namespace
