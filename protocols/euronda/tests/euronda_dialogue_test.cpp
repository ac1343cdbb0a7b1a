// The autoclave poll one Process call at a time under a frozen clock that
// starts shortly before the 32-bit tick wraps, so the rest after the first
// record straddles the wrap.
#include <gtest/gtest.h>

#include <string>

#include "protocols/euronda/protocol_state_euronda.h"
#include "protocols/ng/crc16.h"
#include "protocols/testing/dialogue.h"

using kelo::euronda::CProtocolStateEuronda;

using kelo::protocols::CCrc16;

namespace {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::RunDialogue;
using kelo::protocol_testing::StateDriver;
using kelo::corelib::CManagedObjectPtr;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The requests as they stand on the line.
Bytes Request(const std::string& between) { return Text("\x02" + between + "\x03"); }
// Station 01, length 0006, data 0C0000 and check digits AACE stand between STX and ETX, 18 bytes
// in all. The digits are written out, so the expected requests do not depend on CCrc16.
const Bytes kMachine = Request("0100060C0000AACE");
// Indexed by sensor number. The poll goes from 3 straight to 5, so entry 4 stays empty and only
// keeps the numbering aligned.
const Bytes kSensor[6] = {Request("010006060000A73C"), Request("010006060001A73C"), Request("010006060002A67C"),
                          Request("010006060003A67C"), {}, Request("010006060005A5BC")};

// Zero-padded upper-case hexadecimal, so Hex(6, 4) gives "0006". The nine bytes hold the eight
// digits of a 32-bit value and the terminator, so digits must not exceed 8.
std::string Hex(unsigned value, int digits) {
  char text[9];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// An answer frame around the data characters, from the given station.
Bytes Answer(const std::string& data, unsigned address = 1) {
  // The length field counts the data characters only, while the CRC runs over address, length and
  // data but not over STX.
  std::string body = Hex(address, 2) + Hex(static_cast<unsigned>(data.size()), 4) + data;
  CCrc16 crc;
  crc.UpdateBlock(body.data(), static_cast<ULONG>(body.size()), true);
  return Text("\x02" + body + Hex(crc.GetValue(), 4) + "\x03");
}

// Every character of the text behind a filler, as the autoclave spells its names.
std::string Spelled(const std::string& text) {
  // "E10" becomes "_E_1_0".
  std::string out;
  for (char c : text) out += std::string("_") + c;
  return out;
}

// 56 characters for twelve fields of 8, 8, 6, 8, 6, 4, 4, 4, 2, 2, 2 and 2. Each has its own
// letters, so a field that lands at the wrong offset shows up in the comparison.
const std::string kFields = "F1F1F1F1F2F2F2F2F3F3F3F4F4F4F4F5F5F5F6F6F7F7F8F8F9FAFBFC";
Bytes MachineAnswer(const std::string& status = "00") {
  return Answer("0C" + Spelled("E10 Vacuum") + "\t" + status + kFields + "\t");
}
// The data repeats the command and index of the request, then carries the spelled name up to a
// tab.
Bytes SensorAnswer(unsigned index, const std::string& name) { return Answer("06" + Hex(index, 4) + Spelled(name) + "\t"); }

// The record the parser expects, field by field at the offsets of its layout.
struct ExpectedRecord {
  Bytes bytes = Bytes(159, 0);
  ExpectedRecord() { bytes[0] = 0xED, bytes[1] = 0xFE, bytes[2] = 159, bytes[4] = 1; }
  // Writes no terminator: the zero bytes already there separate the fields. The text must end
  // within the 159 bytes, since std::copy checks no bound.
  ExpectedRecord& Put(size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + offset);
    return *this;
  }
  // Call this after the last Put, because the sum covers every byte before it. The time goes low
  // byte first into bytes 5 to 12, and byte 158 takes the sum of bytes 0 to 157 modulo 256.
  Bytes Finished(ULONGLONG hundredths) {
    for (int i = 0; i < 8; ++i) bytes[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
    BYTE sum = 0;
    for (size_t i = 0; i < 158; ++i) sum = static_cast<BYTE>(sum + bytes[i]);
    bytes[158] = sum;
    return bytes;
  }
};

// The text fields lie one zero byte apart: eight characters at 35 end before 43, and the next
// field starts at 44. Sensor names sit 11 bytes apart, and the ampersand in a sent name is
// expected as a dot.
ExpectedRecord FullRecord() {
  ExpectedRecord r;
  r.Put(13, "E10 Vacuum").Put(35, "F1F1F1F1").Put(44, "F2F2F2F2").Put(53, "F3F3F3").Put(60, "F4F4F4F4");
  r.Put(69, "F5F5F5").Put(76, "F6F6").Put(81, "F7F7").Put(86, "F8F8").Put(91, "F9").Put(94, "FA");
  r.Put(97, "FB").Put(100, "FC");
  r.Put(103, "Chamber").Put(114, "Steam.gen").Put(125, "Jacket").Put(136, "Pressure").Put(147, "Air.filter");
  return r;
}

// 800 ms before the wrap. The poll takes 550 of them, so the record is handed over while the tick
// is still below the wrap.
constexpr ULONGLONG kStart = 0x100000000ull - 800;

class EurondaDialogue : public ::testing::Test {
 protected:
  // Runs the whole poll with prompt answers; answers the tick count at the hand-over.
  ULONGLONG PollUntilRecord(Bytes machine = MachineAnswer()) {
    // Each row gives the milliseconds to advance before the call, the bytes received, the request
    // expected and the record expected. An answer and the request after it take separate calls.
    RunDialogue(driver_, {
                             {0, {}, kMachine, {}},
                             {50, machine, {}, {}},
                             {50, {}, kSensor[0], {}},
                             {50, SensorAnswer(0, "Chamber"), {}, {}},
                             {50, {}, kSensor[1], {}},
                             {50, SensorAnswer(1, "Steam&gen"), {}, {}},
                             {50, {}, kSensor[2], {}},
                             {50, SensorAnswer(2, "Jacket"), {}, {}},
                             {50, {}, kSensor[3], {}},
                             {50, SensorAnswer(3, "Pressure"), {}, {}},
                             {50, {}, kSensor[5], {}},
                             {50, SensorAnswer(5, "Air&filter"), {}, {}},
                         });
    return kStart + 11 * 50;
  }

  // Declared ahead of driver_, whose initializer already needs the state.
  CManagedObjectPtr<CProtocolStateEuronda> state_ = new CProtocolStateEuronda;
  StateDriver driver_{state_.Get(), kStart};
};

TEST_F(EurondaDialogue, SixRequestsThenOneRecordThenARest) {
  ULONGLONG now = PollUntilRecord();
  // The record comes out one call after the last answer, hence the extra 50 ms. The division turns
  // milliseconds into hundredths of a second.
  Bytes record = FullRecord().Finished((now + 50) / 10);
  // The record leaves 200 ms before the wrap. The waits of 100, 150 and 250 ms add up to exactly
  // 500, with the wrap inside the second, and still nothing is sent; 1 ms more brings the next
  // poll.
  RunDialogue(driver_, {
                           {50, {}, {}, record},
                           // The rest straddles the tick wrap: nothing goes out and nothing times out.
                           {100, {}, {}, {}},
                           {150, {}, {}, {}},
                           {250, {}, {}, {}},
                           {1, {}, kMachine, {}},
                       });
}

TEST_F(EurondaDialogue, MachineStatusOtherThanZeroKeepsTheFieldsEmpty) {
  ULONGLONG now = PollUntilRecord(MachineAnswer("01"));
  ExpectedRecord expected = FullRecord();
  // Only the twelve machine fields, bytes 35 to 102, are blank. The machine name at 13 and the
  // sensor names are still expected.
  std::fill(expected.bytes.begin() + 35, expected.bytes.begin() + 103, 0);
  RunDialogue(driver_, {{0, {}, {}, expected.Finished(now / 10)}});
}

TEST_F(EurondaDialogue, MachineFieldsThatDoNotFitAreSkipped) {
  // Ten characters behind the status: the first field, then only the 2-character ninth fits.
  ULONGLONG now = PollUntilRecord(Answer("0C" + Spelled("M") + "\t00" + "AAAAAAAAB\t"));
  ExpectedRecord expected = FullRecord();
  std::fill(expected.bytes.begin() + 13, expected.bytes.begin() + 103, 0);
  // The first field takes eight characters and leaves "B" and the tab. Fields two to eight need at
  // least four, so they are passed over without using any up, and the ninth takes both, tab
  // included. Nothing is left for the last three.
  expected.Put(13, "M").Put(35, "AAAAAAAA").Put(91, "B\t");
  RunDialogue(driver_, {{0, {}, {}, expected.Finished(now / 10)}});
}

TEST_F(EurondaDialogue, AnAnswerIsCompleteWhenItsLengthFieldSaysSo) {
  const Bytes answer = Answer("0C_A\t00abcdefghi");  // L = 16: 28 bytes in all
  ASSERT_EQ(answer.size(), 28u);
  // 27 of 28 bytes must not count as an answer, and the 9 seconds of waiting stay below the
  // time-out, so the last byte still completes the same answer.
  RunDialogue(driver_, {
                           {0, {}, kMachine, {}},
                           {0, Bytes(answer.begin(), answer.begin() + 27), {}, {}},
                           {9000, {}, {}, {}},
                           {0, {answer.back()}, {}, {}},
                           {0, {}, kSensor[0], {}},
                       });
  EXPECT_EQ(state_->GetStepIndex(), 1);
}

TEST_F(EurondaDialogue, WrongAndUnusableAnswersAreAskedAgainAtOnce) {
  Bytes bad_crc = SensorAnswer(0, "X");
  // The character before ETX is the last CRC digit; changing it leaves the length of the frame as
  // it was.
  bad_crc[bad_crc.size() - 2] ^= 1;
  Bytes no_etx = SensorAnswer(0, "X");
  no_etx.back() = '!';
  Bytes no_stx = SensorAnswer(0, "X");
  no_stx.front() = '*';
  // The frame from another station carries a CRC that matches its own address, so the address
  // alone must get it refused.
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {
      {"wrong CRC", bad_crc},
      {"another station", Answer("060000_X\t", 2)},
      {"no ETX", no_etx},
      {"no STX", no_stx},
      {"length not hexadecimal", Text("\x02" "01zz1234")},
      {"empty data", Answer("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case, so that no case starts from what the one before left behind.
    CManagedObjectPtr<CProtocolStateEuronda> state = new CProtocolStateEuronda;
    StateDriver driver(state.Get(), kStart);
    RunDialogue(driver, {
                            {0, {}, kMachine, {}},
                            {0, MachineAnswer(), {}, {}},
                            {0, {}, kSensor[0], {}},
                            {0, c.answer, {}, {}},
                            {0, {}, kSensor[0], {}},
                        });
    EXPECT_EQ(state->GetStepIndex(), 1);
  }
}

TEST_F(EurondaDialogue, MachineAnswersWithoutTabOrDataAreAskedAgain) {
  // One text is too short to hold a command, the other has no tab to end the name. Both must bring
  // the machine request again.
  for (const std::string& data : {std::string("0"), std::string("0C_A_B00")}) {
    SCOPED_TRACE(data);
    CManagedObjectPtr<CProtocolStateEuronda> state = new CProtocolStateEuronda;
    StateDriver driver(state.Get(), kStart);
    RunDialogue(driver, {{0, {}, kMachine, {}}, {0, Answer(data), {}, {}}, {0, {}, kMachine, {}}});
  }
}

TEST_F(EurondaDialogue, SensorAnswersWithoutNameStillAdvance) {
  // Unlike the machine step, a sensor answer with a valid frame but no usable name moves on to the
  // next sensor.
  for (const std::string& data : {std::string("0"), std::string("060000_A_B")}) {
    SCOPED_TRACE(data);
    CManagedObjectPtr<CProtocolStateEuronda> state = new CProtocolStateEuronda;
    StateDriver driver(state.Get(), kStart);
    RunDialogue(driver, {{0, {}, kMachine, {}}, {0, MachineAnswer(), {}, {}}, {0, {}, kSensor[0], {}},
                         {0, Answer(data), {}, {}}, {0, {}, kSensor[1], {}}});
  }
}

TEST_F(EurondaDialogue, AnAutoclaveThatStopsMidAnswerIsAskedTheSameStepAfterTenSeconds) {
  // 29 bytes in all; the 12 sent first end within the data, after the length field has been read.
  const Bytes answer = SensorAnswer(1, "Steam");
  // At exactly 10000 ms nothing happens yet; the request is repeated 1 ms later. Were the 12 old
  // bytes kept, the full answer would land behind them and could not be read as a frame.
  RunDialogue(driver_, {
                           {0, {}, kMachine, {}},
                           {0, MachineAnswer(), {}, {}},
                           {0, {}, kSensor[0], {}},
                           {0, SensorAnswer(0, "Chamber"), {}, {}},
                           {0, {}, kSensor[1], {}},
                           {0, Bytes(answer.begin(), answer.begin() + 12), {}, {}},
                           {5000, {}, {}, {}},
                           {5000, {}, {}, {}},
                           // Past the time-out: the same step again, with the half answer dropped; no record.
                           {1, {}, kSensor[1], {}},
                           {0, answer, {}, {}},
                           {0, {}, kSensor[2], {}},
                       });
  EXPECT_EQ(state_->GetReceiveLength(), 0u);
}

TEST_F(EurondaDialogue, NoiseKeepsTheBufferBounded) {
  // An empty first call lets the machine request go out, so the bytes that follow count as its
  // answer.
  driver_.Feed({});
  // The literal is split because a hexadecimal escape would otherwise swallow the digits after it.
  // Length FFFF announces a frame of 65547 bytes.
  Bytes head = Text("\x02" "01FFFF");
  driver_.Feed(head);
  // 163840 bytes, more than two such frames. The first is full during the 17th chunk and ends in a
  // '0' instead of ETX.
  for (int i = 0; i < 40; ++i) driver_.Feed(Bytes(4096, '0'));
  EXPECT_LE(state_->GetReceiveLength(), kelo::euronda::kMaxAnswerSize);
  // The 64 KiB answer completed, failed its check and is asked again.
  EXPECT_EQ(state_->GetStepIndex(), 0);
}

}  // namespace
