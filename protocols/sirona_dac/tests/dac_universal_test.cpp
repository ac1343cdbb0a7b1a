#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "protocols/sirona_dac/protocol_sirona_dac.h"
#include "protocols/sirona_dac/protocol_state_dac_universal.h"
#include "protocols/sirona_dac/result_dac_uni.h"
#include "protocols/sirona_dac/tests/dac_test_support.h"

using kelo::protocols::CDataNg;
using kelo::protocols::CResultNg;
using kelo::protocols::kTelegramComplete;

namespace kelo::sirona_dac {

using kelo::protocols::CBuffer;
using kelo::protocols::CLSID_ComProtocolDacUniversal;
using kelo::protocols::IProtocol;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace dac_test;

// Requests of the universal dialogue.
const Bytes kDisablePrinter{0x39, 0x61, 0x00, 0x00, 0x58};
const Bytes kVersion = Telegram('v', 0), kPressureType = Telegram('u', 'B'), kSerial = Telegram('w', 0);
const Bytes kState = Telegram('s', 0), kTemperature = Telegram('0', 0), kPressure = Telegram('1', 0);
const Bytes kCounter121 = Telegram('u', 'C'), kCounter134 = Telegram('u', 'c'), kCounterPrion = Telegram('u', 'd');
const Bytes kValidData = Telegram('$', 'a'), kGetPrintout = Telegram('$', 'O');

// A unit with software 3.7.0 (counters, cycle data), pressure sensor type 2,
// serial number 123456, idle, temperature raw 500, pressure raw 300,
// counters 12000, 300 and 45, valid cycle data and a printout.
TableUnit IdleUnit() {
  TableUnit unit;
  unit.Set('9', 'a', 0, 0, 0);
  unit.Set('v', 0, 0x03, 0x07, 0x00);
  unit.Set('u', 'B', 0, 0x02, 0);
  unit.Set('w', 0, 0x40, 0xE2, 0x01);
  unit.Set('s', 0, 3, 0, 0);
  unit.Set('0', 0, 0xF4, 0x01, 0);
  unit.Set('1', 0, 0x2C, 0x01, 0);
  unit.Set('u', 'C', 0, 0xE0, 0x2E);
  unit.Set('u', 'c', 0, 0x2C, 0x01);
  unit.Set('u', 'd', 0, 45, 0);
  unit.Set('$', 'a', 0, 1, 1);
  unit.Set('$', 'O', 0, 1, 0);
  return unit;
}

// Temperature raw 500 → 104.8, pressure raw 300 with sensor type 2 → 1.03.
constexpr WORD kTemperature500 = 1048, kPressure300 = 103;
constexpr DWORD kSerial123456 = 123456;

CManagedObjectPtr<CProtocolStateDacUniversal> NewState() {
  CManagedObjectPtr<CProtocolStateDacUniversal> state = new CProtocolStateDacUniversal;
  state->Reset();
  return state;
}

Bytes Uni(ProcessFields f) {
  f.variant = 2;
  return Process(f);
}

TEST(SironaDacUniversal, StartUpThenPollingWithOneRecordPerPressureAnswer) {
  TableUnit unit = IdleUnit();
  Driver driver(NewState().Get());
  Bytes first = Uni({.temperature = kTemperature500, .pressure = kPressure300, .serial = kSerial123456});
  RunDialogue(driver, {
                          {0, {}, kDisablePrinter, {}},
                          {10, unit.Answer(kDisablePrinter), {}, {}},  // answered: the next waits for the pacing
                          {190, {}, {}, {}},                           // 200 ms since the request, not more
                          {1, {}, kVersion, {}},
                          {201, unit.Answer(kVersion), kPressureType, {}},
                          {201, unit.Answer(kPressureType), kSerial, {}},
                          {201, unit.Answer(kSerial), kState, {}},
                          {201, unit.Answer(kState), kTemperature, {}},
                          {201, unit.Answer(kTemperature), kPressure, {}},
                          {201, unit.Answer(kPressure), kState, first},
                          {201, unit.Answer(kState), kTemperature, {}},
                          {201, unit.Answer(kTemperature), kPressure, {}},
                          {201, unit.Answer(kPressure), kState, first},
                      });
}

// Runs the unit through start-up until the first pressure request has left.
Transcript StartUp(Driver& driver, const TableUnit& unit) {
  Transcript t = Converse(driver, unit, 7, 201);
  EXPECT_EQ(t.requests, (std::vector<Bytes>{kDisablePrinter, kVersion, kPressureType, kSerial, kState, kTemperature,
                                            kPressure}));
  return t;
}

TEST(SironaDacUniversal, CycleStartReadsCountersAndCycleEndCollectsThePrintout) {
  TableUnit unit = IdleUnit();
  Driver driver(NewState().Get());
  Transcript idle = Converse(driver, unit, 1, 201, StartUp(driver, unit).outstanding);
  unit.Set('s', 0, 4, 7, 0);  // running program 7
  Transcript start = Converse(driver, unit, 6, 201, idle.outstanding);
  EXPECT_EQ(start.requests, (std::vector<Bytes>{kCounter121, kCounter134, kCounterPrion, kTemperature, kPressure, kState}));
  ASSERT_EQ(start.records.size(), 1u);
  EXPECT_EQ(start.records[0], Stamped(Uni({.temperature = kTemperature500, .pressure = kPressure300, .cycles = 12345,
                                           .program = 7, .serial = kSerial123456, .state = 0x20}),
                                      StampNow()));
  unit.Set('s', 0, 3, 0, 0);  // ended
  Transcript end = Converse(driver, unit, 2, 201, start.outstanding);
  EXPECT_EQ(end.requests, (std::vector<Bytes>{kValidData, kGetPrintout}));
  // The printout begins in the read that carries the answer; it comes in
  // three pieces, each a record; 5 s after its last byte polling resumes.
  RunDialogue(driver, {
                          {201, Concat(unit.Answer(kGetPrintout), {'P'}), {}, {}},
                          {100, {}, {}, Printout("P")},
                          {10, {'r', 'o', 'g', ' ', '7'}, {}, Printout("rog 7")},
                          {1000, {'\r', '\n', 0, 'O', 'K'}, {}, Printout(std::string("\r\n\0OK", 5))},
                          {5000, {}, {}, {}},
                          {1, {}, kTemperature, {}},
                          {201, unit.Answer(kTemperature), kPressure, {}},
                          {201, unit.Answer(kPressure), kState,
                           Uni({.temperature = kTemperature500, .pressure = kPressure300, .cycles = 12345, .program = 7,
                                .serial = kSerial123456})},
                      });
}

TEST(SironaDacUniversal, InvalidCycleDataRepeatsTheStartCheckUntilTheUnitRunsAgain) {
  TableUnit unit = IdleUnit();
  unit.Set('$', 'a', 0, 1, 0);  // not valid yet
  Driver driver(NewState().Get());
  Transcript first = Converse(driver, unit, 1, 201, StartUp(driver, unit).outstanding);
  unit.Set('s', 0, 4, 0, 0);
  Transcript run = Converse(driver, unit, 6, 201, first.outstanding);  // counters, temperature, pressure, state
  unit.Set('s', 0, 3, 0, 0);
  Transcript idle = Converse(driver, unit, 5, 201, run.outstanding);
  // The start check asks the system state: the same bytes as the state poll.
  EXPECT_EQ(idle.requests, (std::vector<Bytes>{kValidData, kState, kValidData, kState, kValidData}));
  unit.Set('s', 0, 5, 0, 0);
  Transcript again = Converse(driver, unit, 4, 201, idle.outstanding);
  EXPECT_EQ(again.requests, (std::vector<Bytes>{kState, kTemperature, kPressure, kState}));
  // The cycle ended with state 3 and no program byte (mark 200); the run seen
  // by the start check keeps it, as it only marks a program of 0.
  ASSERT_EQ(again.records.size(), 1u);
  EXPECT_EQ(again.records[0][23], kProgramMarkEnded);
}

TEST(SironaDacUniversal, WrongShortAndLateAnswersAreAskedAgainAndReachNoRecord) {
  TableUnit unit = IdleUnit();
  Driver driver(NewState().Get());
  Bytes wrongCheck = unit.Answer(kDisablePrinter);
  wrongCheck[4] ^= 0x01;
  Bytes wrongEcho = Telegram('8', 0);
  Bytes answer = unit.Answer(kDisablePrinter);
  RunDialogue(driver, {
                          {0, {}, kDisablePrinter, {}},
                          {10, wrongCheck, {}, {}},
                          {191, {}, kDisablePrinter, {}},
                          {10, wrongEcho, {}, {}},
                          {191, {}, kDisablePrinter, {}},
                          {10, {answer[0], answer[1], answer[2]}, {}, {}},  // split, even inside the check byte
                          {5, {answer[3], answer[4]}, {}, {}},
                          {186, {}, kVersion, {}},
                          {4000, {0x76, 0x03}, {}, {}},  // short, then silence
                          {1000, {}, {}, {}},            // 5000 ms since the request, not more
                          {1, {}, kVersion, {}},
                          {10, Concat(unit.Answer(kVersion), {0x76, 0x99}), {}, {}},  // trailing bytes
                          {191, {}, kPressureType, {}},
                          {201, {}, {}, {}},
                      });
  // The trailing bytes went with the request; the answer is not complete.
  EXPECT_EQ(static_cast<CProtocolStateDacUniversal*>(driver.State())->GetInput().GetLength(), 0u);

  // A wrong pressure answer delivers nothing; the repeated one its record.
  Driver polling(NewState().Get());
  StartUp(polling, unit);  // the pressure request is out
  Bytes wrongPressure = unit.Answer(kPressure);
  wrongPressure[1] ^= 0x40;
  RunDialogue(polling, {
                           {201, wrongPressure, kPressure, {}},
                           {201, unit.Answer(kPressure), kState,
                            Uni({.temperature = kTemperature500, .pressure = kPressure300, .serial = kSerial123456})},
                       });
}

// Decodes one answer with a new telegram into the result.
void Decode(DacUniTelegram id, const Bytes& answer, CResultNg* result, bool* verdict = nullptr) {
  CManagedObjectPtr<CTelegramDacUni> telegram = NewDacUniTelegram(id);
  CBuffer input;
  input.Append(answer.data(), static_cast<ULONG>(answer.size()));
  ASSERT_EQ(telegram->GetState(input), kTelegramComplete);
  telegram->Evaluate(input, result);
  EXPECT_TRUE(input.IsEmpty());
  if (verdict != nullptr) *verdict = telegram->GetVerdict();
}

TEST(SironaDacUniversal, ChamberValuesFollowTheirCurves) {
  struct Case {
    WORD raw;
    WORD tenths;
  } temperatures[] = {{0, 0xFFE3}, {47, 346}, {48, 332}, {85, 473}, {86, 475}, {500, 1048}, {1024, 1470}, {1025, 0}};
  for (const Case& c : temperatures) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(DecodeDacTemperature(static_cast<BYTE>(c.raw), static_cast<BYTE>(c.raw >> 8)), c.tenths);
  }
  struct PressureCase {
    WORD raw;
    BYTE type;
    WORD hundredths;
  } pressures[] = {{300, 0x06, 176}, {300, 0x04, 176}, {300, 0x02, 103}, {300, 0x00, 47}, {0, 0x00, 0xFF9D},
                   {0, 0x02, 0xFFC2}, {1000, 0x00, 389}};
  for (const PressureCase& c : pressures) {
    SCOPED_TRACE(testing::Message() << c.raw << " type " << int(c.type));
    EXPECT_EQ(DecodeDacPressure(static_cast<BYTE>(c.raw), static_cast<BYTE>(c.raw >> 8), c.type), c.hundredths);
  }
}

TEST(SironaDacUniversal, SoftwareVersionDecidesCountersAndCycleData) {
  struct Case {
    DWORD version;
    bool counters, cycleData;
  } cases[] = {{0x010224, false, false}, {0x010225, true, false}, {0x030626, true, false}, {0x030627, true, true},
               {0x03FFFF, true, true},   {0x040000, true, false}, {0x040627, true, true},  {0x050000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.version);
    CManagedObjectPtr<CResultNg> result = new CResultDacUni;
    Decode(DacUniTelegram::SoftwareVersion,
           Telegram('v', static_cast<BYTE>(c.version >> 16), static_cast<BYTE>(c.version >> 8), static_cast<BYTE>(c.version)),
           result.Get());
    EXPECT_EQ(GetDacValue(result->GetData(), kDacKeyVersion), c.version);
    EXPECT_EQ(GetDacFlag(result->GetData(), kDacKeyHasCounters), c.counters);
    EXPECT_EQ(GetDacFlag(result->GetData(), kDacKeyHasCycleData), c.cycleData);
  }
}

TEST(SironaDacUniversal, StateBytesEndACycleOnlyWhereTheVersionKnowsThem) {
  struct Case {
    BYTE state;
    DWORD version;
    bool idle;  // otherwise not recognised: the running cycle goes on
  } cases[] = {{3, 0, true},           {0xFD, 0x050000, true},  {0x39, 0x010226, true},  {0x39, 0x010227, false},
               {0x3B, 0x010227, true}, {0x3B, 0x030306, false}, {0x3E, 0x030306, true},  {0x3E, 0x03041E, false},
               {0x43, 0x03041E, true}, {0x43, 0x03041D, false}, {0x10, 0x030700, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.state) << " " << c.version);
    CManagedObjectPtr<CResultNg> result = new CResultDacUni;
    CDataNg* data = result->GetData();
    SetDacValue(data, kDacKeyVersion, c.version);
    SetDacFlag(data, kDacKeyRunning, true);
    data->SetByte(kDacKeyProgram, 9);
    bool changed = false;
    Decode(DacUniTelegram::SystemState, Telegram('s', c.state, 0, 0), result.Get(), &changed);
    EXPECT_EQ(changed, c.idle);
    EXPECT_EQ(GetDacFlag(data, kDacKeyRunning), !c.idle);
    EXPECT_EQ(GetDacValue(data, kDacKeyStateByte), c.state);
    EXPECT_EQ(GetDacValue(data, kDacKeyProgram), 9u);
  }
}

TEST(SironaDacUniversal, ProgramByteAndItsMarks) {
  struct Case {
    const char* what;
    bool running;     // before the answer
    int program;      // key 8 before the answer, -1 absent
    Bytes answer;
    DacUniTelegram telegram;
    DWORD expected;
  } cases[] = {
      {"end with state 3 and no program", true, 0, Telegram('s', 3, 9), DacUniTelegram::SystemState, kProgramMarkEnded},
      {"end with state 3, program absent", true, -1, Telegram('s', 3, 9), DacUniTelegram::SystemState, 9},
      {"end with a program", true, 4, Telegram('s', 3, 0), DacUniTelegram::SystemState, 4},
      {"start takes the program", false, 4, Telegram('s', 5, 0), DacUniTelegram::SystemState, 0},
      {"idle poll copies a program byte", false, 4, Telegram('s', 3, 6), DacUniTelegram::SystemState, 6},
      {"start check marks a run", false, 0, Telegram('s', 4, 0), DacUniTelegram::CheckStart, kProgramMarkStarted},
      {"start check keeps a program", false, 3, Telegram('s', 5, 0), DacUniTelegram::CheckStart, 3},
      {"start check while idle", false, 0, Telegram('s', 3, 0), DacUniTelegram::CheckStart, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CManagedObjectPtr<CResultNg> result = new CResultDacUni;
    CDataNg* data = result->GetData();
    SetDacFlag(data, kDacKeyRunning, c.running);
    if (c.program >= 0) data->SetByte(kDacKeyProgram, static_cast<BYTE>(c.program));
    Decode(c.telegram, c.answer, result.Get());
    EXPECT_EQ(GetDacValue(data, kDacKeyProgram), c.expected);
  }
}

TEST(SironaDacUniversal, ProcessDataRecordByteForByte) {
  kelo::sys::ManualClock clock(1000000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CManagedObjectPtr<CResultNg> result = new CResultDacUni;
  Decode(DacUniTelegram::SerialNumber, Telegram('w', 0x40, 0xE2, 0x01), result.Get());
  Decode(DacUniTelegram::PressureType, Telegram('u', 0, 0x02, 0), result.Get());
  Decode(DacUniTelegram::CycleCounter121, Telegram('u', 0, 0xE0, 0x2E), result.Get());
  Decode(DacUniTelegram::CycleCounter134, Telegram('u', 0, 0x2C, 0x01), result.Get());
  Decode(DacUniTelegram::CycleCounterPrion, Telegram('u', 0, 45, 0), result.Get());
  Decode(DacUniTelegram::SystemState, Telegram('s', 4, 7, 0), result.Get());
  Decode(DacUniTelegram::TemperatureChamber, Telegram('0', 0xF4, 0x01, 0), result.Get());
  EXPECT_FALSE(result->IsValid());
  Decode(DacUniTelegram::PressureChamber, Telegram('1', 0x2C, 0x01, 0), result.Get());
  ASSERT_TRUE(result->IsValid());
  CComVariant record;
  ASSERT_TRUE(result->GetResult(&record));
  EXPECT_EQ(BytesOf(record), (Bytes{0xED, 0xFE, 0x25, 0x00, 0x01, 0xA0, 0x86, 0x01, 0, 0, 0, 0, 0, 0x02, 0,
                                    0x04, 0x18, 0, 0, 0, 0, 0x00, 0x67, 7, 0, 45, 23, 1, 0, 0, 0,
                                    0x40, 0xE2, 0x01, 0x20, 0, 0x4C}));
  // Delivered once; the values stay for the next record.
  EXPECT_FALSE(result->IsValid());
  EXPECT_EQ(GetDacValue(result->GetData(), kDacKeyTemperature), kTemperature500);
}

TEST(SironaDacUniversal, ComClassAnswersAsAProtocol) {
  kelo::sys::ManualClock clock(1000000, 0);
  kelo::sys::ScopedClockOverride over(clock);
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolDacUniversal, protocol), S_OK);
  EXPECT_EQ(protocol->SetStationAddress(nullptr), E_NOTIMPL);
  CComVariant empty, out, result;
  ASSERT_EQ(protocol->Process(empty, &out, &result), S_OK);
  EXPECT_EQ(BytesOf(out), kDisablePrinter);
  // An empty array is a tick like an empty VARIANT.
  clock.Advance(5000);
  CComVariant none, out2, result2;
  none.vt = VT_ARRAY | VT_UI1;
  none.parray = SafeArrayCreateVector(VT_UI1, 0, 0);
  ASSERT_EQ(protocol->Process(none, &out2, &result2), S_OK);
  EXPECT_EQ(BytesOf(out2), Bytes{});
  clock.Advance(1);
  CComVariant tick, out3, result3;
  ASSERT_EQ(protocol->Process(tick, &out3, &result3), S_OK);
  EXPECT_EQ(BytesOf(out3), kDisablePrinter);
}

}  // namespace

}  // namespace kelo::sirona_dac
