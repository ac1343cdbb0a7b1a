// The Laboklav parser on the test host: the golden cycles of a composed log
// however it is cut, with their key values; stage and result texts; the F0
// value of a plateau against an independent computation; bad answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/shp_laboklav/laboklav_sensors.h"
#include "parsers/shp_laboklav/shp_laboklav_family.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "protocols/ng/crc16.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "platform/atl/coledatetime.h"
#include "record_format/calculated_values.h"
#include "record_format/section_table.h"

using kelo::protocols::CCrc16ModBus;

namespace kelo::parsers::laboklav {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::DumpedText;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/shp_laboklav/tests/";

// Passed on as a function, so that the replays of a cut log can each build a parser of their own.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ShpLaboklavFamily>>(); }

// The nine sensors in tenths (as the device module scales them: the F0
// writer reads degrees), and the F0 entry the device module writes over
// "Sensor01": its text, its number and its source.
void PrepareRecord(const CKeloStorage& device) {
  // Has to come first: the loop below only opens the storages of the sensors and does not create
  // them.
  kelo::parsers::regex::testing::SensorsPreparer(kSensors)(device);
  const CKeloStorage sensors = device.GetStorage(format::SectionClass(format::Section::Sensors));
  for (const regex::RegexSensor& entry : kSensors) {
    const CKeloStorage sensor = sensors.GetStorage(entry.name);
    // The identifier joins a measurement to its sensor, as the token assembly addresses the sample
    // of channel n by the identifier in row n - 1 of kSensors.
    format::Store(sensor.GetProperty(format::sensor::kId.id), format::sensor::kId, entry.identifier, false, true);
    // With this divisor a raw reading of 1200 stands for 120.0 degrees.
    sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(10, VT_R8, false, true);
  }
  CKeloStorage values = device.CreateStorage(format::SectionName(format::Section::CalculatedValues));
  values.SetClass(format::SectionClass(format::Section::CalculatedValues));
  // The name must equal the one CLaboklavConfig::RegisterCalculatedValues looks up; under another
  // name no F0 calculation is attached and the value stays at the 0 written here.
  CKeloStorage zero = values.CreateStorage("CalculatedValue01");
  zero.SetClass(format::SectionClass(format::Section::CalculatedValue));
  zero.CreateProperty(format::zero_value::kSourceSensor.id).SetValueString("Sensor01", false, true);
  zero.CreateProperty(format::zero_value::kValue.id).SetValueDouble(0, VT_R8, false, true);
  zero.CreateProperty(format::zero_value::kValueText.id).SetValueString("", false, true);
}

// Log items: a time stamp in seconds since 2000, a measurement, a state
// change, an alarm.
std::string Item(BYTE type, BYTE channel, BYTE code, unsigned value) {
  // Six bytes: a zero, the type, the channel, the code, then the value with its high byte first.
  // The token assembly reads the same places, and a value above 65535 would lose its upper bits.
  return {'\0', static_cast<char>(type), static_cast<char>(channel), static_cast<char>(code),
          static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}
// The 32-bit count of seconds fills the channel, code and value places. 86400 is 0x00015180, so
// the channel is 0, the code 1 and the value 0x5180.
std::string Time(unsigned long seconds) {
  return Item(0, static_cast<BYTE>(seconds >> 24), static_cast<BYTE>(seconds >> 16), seconds & 0xFFFF);
}
std::string Measure(BYTE channel, unsigned value) { return Item(52, channel, 0, value); }
std::string State(BYTE code, unsigned value) { return Item(100, 0, code, value); }
// The position of an alarm travels in the place of the code.
std::string Alarm(BYTE channel, BYTE position, unsigned value) { return Item(131, channel, position, value); }

// A log answer as the device sends it (with its CRC-16/MODBUS), wrapped as
// the polling protocol hands it on.
std::string Answer(const std::string& items, long declared = -1) {
  // A negative count means the true size of the items. Any other number is written as it is, which
  // lets a test announce 60 bytes while sending 6.
  const unsigned count = declared < 0 ? static_cast<unsigned>(items.size()) : static_cast<unsigned>(declared);
  // The explicit length is needed because the literal holds zero bytes, at the first of which the
  // string would otherwise end. These 12 bytes put the byte count at payload offset 12 and the
  // items at 14, where OnTelegram expects them.
  std::string block("\x00\x1F\x00\x00\x00\x00\x00\x00\xAA\xBB\xCC\xDD", 12);
  block += static_cast<char>(count >> 8);
  block += static_cast<char>(count & 0xFF);
  block += items;
  CCrc16ModBus crc;
  // The checksum covers the head, the count and the items. It is appended low byte first, unlike
  // the count and the items, which have their high byte first.
  crc.UpdateBlock(block.data(), static_cast<ULONG>(block.size()), true);
  block += static_cast<char>(crc.GetValue() & 0xFF);
  block += static_cast<char>(crc.GetValue() >> 8);
  // The wrapper adds six bytes and its length field counts them too. One item makes a block of 12
  // + 2 + 6 + 2 = 22 bytes and a length of 28, sent low byte first as 1C 00.
  const std::size_t length = block.size() + 6;
  return std::string("\xED\xFE", 2) + static_cast<char>(length & 0xFF) + static_cast<char>(length >> 8) + '\x01' +
         '\0' + block;
}

std::string Concat(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

constexpr unsigned long kDay = 86400;
// Stands in a sensor's stream for a row to which its channel gave no value.
constexpr LONG kNoSample = std::numeric_limits<LONG>::min();  // 00 01 51 80: 2 January 2000 00:00:00

// Each value tells its set and channel: with a base of 1000, channel 9 reads 1009.
std::string NineChannels(unsigned base) {
  std::string items;
  for (BYTE channel = 1; channel <= 9; ++channel) items += Measure(channel, base + channel);
  return items;
}

// Cycle 1: no program, a time stamp of 00 01 51 80 before the start, a
// measurement before the start, channels 1 to 9 flushed by channel 1
// again, which a state item flushes in turn, a known and an unknown stage,
// an alarm, result 1.
std::string FirstCycle() {
  // In a stage item the low byte is the code and the high byte the number shown beside an unknown
  // one: 0x0167 is code 103, "Heating", and 0x02FA is code 250 with 2. The result item has to
  // precede State(8, 0), since the end of the cycle sends the result held by then.
  return Answer(Concat({Time(kDay), Measure(1, 999), State(8, 1), NineChannels(1000), Measure(1, 2001),
                        State(13, 0x0167), State(13, 0x02FA), Alarm(3, 4, 7), Time(kDay + 120), State(9, 1),
                        State(10, 42), State(8, 0)}));
}
// Cycle 2: program 3, a plateau on channel 1, no result item. Cycle 3:
// result 7.
std::string NextCycles() {
  // The program item stands before the start because the name is sent when the cycle starts. Cycle
  // 3 brings no program item, so the number 3 from cycle 2 is still held when it starts.
  return Answer(Concat({State(7, 3), Time(kDay + 600), State(8, 1), Measure(1, 1200), Time(kDay + 660),
                        Measure(1, 1240), Time(kDay + 720), Measure(1, 1210), Time(kDay + 780), State(8, 0),
                        Time(kDay + 900), State(8, 1), State(9, 7), Time(kDay + 960), State(8, 0)}));
}

// F0 of the plateau as the python interpreter computes it: each sample
// weighs the time since the one before at its own temperature.
double PythonF0(const std::vector<double>& celsius, double seconds) {
  std::string list;
  for (double c : celsius) list += std::to_string(c) + ",";
  // The slice t[1:] drops the first sample, which has no time before it to weigh. A minute at 121
  // degrees counts 1, and a minute at 124 counts 10 to the power 0.3, about 1.995.
  const std::string command = "python3 -c 't=[" + list + "]; print(sum(" + std::to_string(seconds) +
                              "/60*10**((x-121)/10) for x in t[1:]))'";
  FILE* pipe = popen(command.c_str(), "r");
  // A true sum is never negative, so -1 marks a python3 that could not be run or printed no
  // number.
  if (pipe == nullptr) return -1;
  double value = -1;
  if (std::fscanf(pipe, "%lf", &value) != 1) value = -1;
  pclose(pipe);
  return value;
}

// The log's records against their golden dumps however the log is cut;
// each log is a test of its own, to keep the replays of every cut short.
void ExpectGolden(const std::string& name, const std::string& log, std::size_t records) {
  // The name picks both the composed input and the golden dump, so the two files must be called
  // alike.
  const std::string stream = kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/" + name + ".bin", log);
  EXPECT_EQ(kelo::parsers::stream::testing::ExpectGoldenHoweverCut(Make, stream, kFolder + "golden/" + name + ".dump",
                                                                   PrepareRecord)
                .size(),
            records);
}

TEST(Laboklav, TheFirstCycleGivesItsGoldenRecordHoweverItIsCut) { ExpectGolden("laboklav_first", FirstCycle(), 1); }

TEST(Laboklav, TheNextCyclesGiveTheirGoldenRecordsHoweverTheyAreCut) { ExpectGolden("laboklav_next", NextCycles(), 2); }

TEST(Laboklav, TheCyclesCarryTheirTimesProgramsSamplesAndResults) {
  CParserOnHost device(Make(), PrepareRecord);
  // Both logs go through one parser, so whatever it keeps from one cycle to the next shows up in
  // the later records.
  device.Feed(FirstCycle() + NextCycles());
  ASSERT_EQ(device.Records(), 3u);
  const auto& records = device.Host().Records();
  auto process = [&](std::size_t i) { return kelo::parsers::testing::SectionOf(records[i], format::Section::ProcessData); };
  auto text = [&](std::size_t i, format::TextField field) { return kelo::parsers::testing::TextOf(process(i), field); };
  auto dump = [&](std::size_t i) { return kelo::parsers::testing::DumpStorage(records[i]); };

  // Cycle 1.
  EXPECT_EQ(text(0, format::process_data::kProgramName), "") << "no program name while the number is 0";
  EXPECT_EQ(text(0, format::process_data::kResult), "Correct cycle");
  EXPECT_EQ(format::Read(process(0), format::process_data::kStage), format::process_data::kStageCompleted);
  // The log counts seconds from 1 January 2000, so the 86400 of kDay fall on midnight of the
  // second.
  EXPECT_EQ(format::Read(process(0), format::process_data::kStart).m_dt, COleDateTime(2000, 1, 2, 0, 0, 0).m_dt);
  // The stage names are gathered in the format text of the stage property, one per line. Searching
  // for both names joined by a line break checks their order as well as their presence.
  const std::string names = process(0).GetProperty(format::process_data::kStage.id, sofNoCreate).GetFormat().GetString();
  EXPECT_NE(names.find("\nHeating\nUnknown stage 250 (2)"), std::string::npos) << names;
  EXPECT_NE(dump(0).find(DumpedText("Alarm - Channel (NWK): [3], Position (POZ): [4], Value: [007]")),
            std::string::npos);
  // Cycle 2: the result of cycle 1 is not inherited.
  EXPECT_EQ(text(1, format::process_data::kProgramName), "P3");
  EXPECT_EQ(text(1, format::process_data::kResult), "");
  // Without a result item the success flag stays false as the start set it, and the cycle counts
  // as cancelled.
  EXPECT_EQ(format::Read(process(1), format::process_data::kStage), format::process_data::kStageCancelled);
  // Cycle 3.
  EXPECT_EQ(text(2, format::process_data::kResult), "Result: 7 (0x0007)");
  EXPECT_EQ(format::Read(process(2), format::process_data::kStage), format::process_data::kStageCancelled);
}

TEST(Laboklav, SampleSetsEndWhenTheChannelFallsAndMeasurementsBeforeTheStartCountNot) {
  CParserOnHost device(Make(), PrepareRecord);
  // The first set is flushed by the next time stamp, the second by the fall from channel 9 to
  // channel 1, and the lone 3001 by the state item that ends the cycle. That makes three rows, the
  // last of them with channel 1 only.
  device.Feed(Answer(Concat({Time(kDay), Measure(1, 999), Measure(5, 999), State(8, 1), Time(kDay + 1),
                             NineChannels(1000), Time(kDay + 2), NineChannels(2000), Measure(1, 3001),
                             State(8, 0)})));
  ASSERT_EQ(device.Records(), 1u);
  const CKeloStorage& record = device.Host().Records()[0];
  auto samples = [&](const char* name) {
    CKeloStream stream = kelo::parsers::testing::SectionOf(record, format::Section::Sensors).GetStorage(name).GetStream(name);
    // The stream is a plain run of LONG values, one per row, so its size gives the number of rows.
    std::vector<LONG> values(stream.GetSize() / sizeof(LONG));
    if (!values.empty()) stream.Read(values.data(), static_cast<ULONG>(values.size() * sizeof(LONG)), 0);
    return values;
  };
  EXPECT_EQ(samples("Sensor01"), (std::vector<LONG>{1001, 2001, 3001})) << "999 before the start is ignored";
  EXPECT_EQ(samples("Sensor09"), (std::vector<LONG>{1009, 2009, kNoSample})) << "channel 1 alone: a row without it";
}

TEST(Laboklav, StageAndResultTexts) {
  struct Case {
    unsigned code, high;
    const char* text;
  } stages[] = {{11, 0, "Initialization"},      {103, 1, "Heating"}, {201, 0, "Waiting at the end of the cycle"},
                {12, 0, "Unknown stage 12 (0)"}, {255, 9, "Unknown stage 255 (9)"}};
  // Code 12 lies between the known codes 11 and 16 and must not take the name of a neighbour; 11
  // and 201 are the two ends of the table.
  for (const Case& c : stages) EXPECT_EQ(CTokenAssemblyLaboklav::StageText(c.code, c.high), c.text) << c.code;
  struct Result {
    unsigned value;
    const char* text;
    bool succeeded;
  } results[] = {{1, "Correct cycle", true},
                 {0x0202, "Interrupted by operator", false},
                 {0x0204, "Interrupted in service mode", false},
                 {0x0302, "Device malfunction", false},
                 {0x0304, "Lost communication", false},
                 {0x0402, "Test not OK", false},
                 {7, "Result: 7 (0x0007)", false},
                 {0xFFFF, "Result: 65535 (0xffff)", false}};
  // The hexadecimal values are those of the assembly's decimal table, 0x0202 being 514 and 0x0402
  // being 1026. 0xFFFF is the largest value an item can carry.
  for (const Result& r : results) {
    // Starts as the opposite of what is expected, so a call that left the flag alone would fail.
    bool succeeded = !r.succeeded;
    EXPECT_EQ(CTokenAssemblyLaboklav::ResultText(r.value, &succeeded), r.text) << r.value;
    EXPECT_EQ(succeeded, r.succeeded) << r.value;
  }
}

TEST(Laboklav, TheF0ValueOfAPlateauIsWhatAnIndependentComputationGives) {
  CParserOnHost device(Make(), PrepareRecord);
  const std::vector<double> celsius = {120.0, 121.0, 124.0, 121.0, 122.5};
  std::string items = Concat({Time(kDay), State(8, 1)});
  for (std::size_t i = 0; i < celsius.size(); ++i) {
    // Adding 0.5 before the cut to a whole number keeps a product such as 1239.999 from becoming
    // 1239.
    items += Time(kDay + 60 * i) + Measure(1, static_cast<unsigned>(celsius[i] * 10 + 0.5));
  }
  // The closing time stamp flushes the fifth sample before it moves the time on, so that sample
  // keeps its place at 240 seconds.
  device.Feed(Answer(items + Time(kDay + 60 * celsius.size()) + State(8, 0)));
  ASSERT_EQ(device.Records(), 1u);
  // For these temperatures the sum is 1 + 1.995 + 1 + 1.413, about 5.408.
  const double expected = PythonF0(celsius, 60);
  ASSERT_GT(expected, 0) << "python3 computed nothing";
  const CKeloStorage entry = kelo::parsers::testing::SectionOf(device.Host().Records()[0], format::Section::CalculatedValues)
                                 .GetStorage("CalculatedValue01");
  EXPECT_NEAR(format::Read(entry, format::zero_value::kValue), expected, 1e-9);
}

// Bad answers give no record and leave the next good one whole.
TEST(Laboklav, BadAnswersAreIgnoredAndTheNextIsRead) {
  // A complete small cycle, fed after each bad input to show that the parser still reads the
  // answer that follows.
  const std::string cycle = Answer(Concat({Time(kDay), State(8, 1), Measure(1, 1), State(8, 0)}));
  struct Case {
    const char* name;
    std::string bad;
    bool is_record;  // a whole record, which counts as input
  } cases[] = {
      {"byte count beyond the record", Answer(Concat({State(8, 1)}), 60), true},
      {"too short for the head", std::string("\xED\xFE\x0A\x00\x01\x00\x00\x1F\x00\x00", 10), true},
      {"a request, not an answer", Answer(State(8, 1)).replace(4, 1, 1, '\x02'), true},
      {"an unknown item type", Answer(Item(77, 1, 8, 1)), true},
      {"garbage ending in a mark's first byte", std::string("\x01\x02\x03\xED", 4), false},
  };
  for (const Case& c : cases) {
    // A new parser for each case keeps one bad input from hiding the effect of another.
    CParserOnHost device(Make(), PrepareRecord);
    device.Feed(c.bad);
    EXPECT_EQ(device.Records(), 0u) << c.name;
    if (c.is_record) {
      EXPECT_EQ(device.LinkState(), kLinkConnected) << c.name << ": the answer still counts as input";
    }
    device.Feed(cycle);
    EXPECT_EQ(device.Records(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace kelo::parsers::laboklav
