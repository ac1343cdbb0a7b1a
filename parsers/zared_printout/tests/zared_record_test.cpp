// The Zared packet parser on the test host: the record of a program from
// its data packets, its end packet and its report however the stream is
// cut, the service programs that end with their end packet, the cycle
// whose report never comes, and garbage between the packets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/calculated_values.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/zared_printout/zared_printout_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_printout/tests/zared_packets.h"

namespace kelo::parsers::zared {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReplayMode;
using namespace kelo::parsers::zared::testing;

// KELO_SOURCE_DIR has to expand to a string literal, because it is joined with the path by literal
// concatenation. The trailing slash lets a test append a bare file name.
const std::string kGolden = KELO_SOURCE_DIR "/parsers/zared_printout/tests/golden/";

// Replay is handed this function rather than a parser object, so the replay can build the parser
// it runs.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredFamily>>(); }
constexpr auto AddSensors = kelo::parsers::testing::AddFourSensors;
using kelo::parsers::testing::TextOf;

CKeloStorage DeviceOf(const CKeloStorage& record) { return SectionOf(record, Section::Device); }
CKeloStorage ProcessDataOf(const CKeloStorage& record) { return SectionOf(record, Section::ProcessData); }

// Ties one parser to one host for the length of a test. A test feeds bytes and then looks at the
// records and the link state that the host has collected.
class Washer {
 public:
  Washer() {
    // The preparer goes in before Attach, so it is in place by the time the parser opens its first
    // record.
    host_.SetRecordPreparer(AddSensors);
    // An ASSERT returns from the enclosing function and cannot be used in a constructor, hence the
    // EXPECT.
    EXPECT_EQ(host_.Attach(parser_.Get()), S_OK);
  }
  // The destructor body runs before the members are destroyed, so the host detaches while the
  // parser reference is still held.
  ~Washer() { host_.Detach(); }
  void Feed(const std::string& bytes) { host_.Feed(bytes); }
  CTestHost& Host() { return host_; }
  // An index past the last record gives an empty storage instead of reading outside the list.
  CKeloStorage Record(std::size_t i = 0) const {
    return i < host_.Records().size() ? host_.Records()[i] : CKeloStorage();
  }
  std::string Dump(std::size_t i = 0) const { return kelo::parsers::testing::DumpStorage(Record(i)); }

 private:
  CTestHost host_;
  CComPtr<IParser> parser_ = Make();
};

// A program: two running packets, the end packet and the report.
std::string Program(const std::string& name = "UNIVERSAL") {
  // The values are tenths of a degree, so 900 stands for 90.0 C. State 0 in the third packet makes
  // IsRunning false, which is what marks an end packet. Fields that are left out keep the defaults
  // of DataPacket.
  return DataPacket({.minute = 0, .values = {200, 300, 400, 500}, .program = name, .phase = "Reinigen"}) +
         DataPacket({.minute = 5, .values = {900, 300, 400, 500}, .program = name, .phase = "Trocknen"}) +
         DataPacket({.state = 0, .minute = 9, .program = name, .phase = "Trocknen"}) +
         ReportPacket({{8, 0, 0, 1, {}}, {8, 9, 0, 42, {}}});
}

// The records come back as dumped text, so two runs can be compared with plain equality. The split
// position only matters with kSplitAt.
kelo::parsers::testing::ReplayResult Replay(const std::string& stream, ReplayMode mode, std::size_t split = 0) {
  return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0, AddSensors);
}

TEST(ZaredRecord, AProgramGivesTheGoldenRecordHoweverItIsCut) {
  const std::string stream = Program();
  const auto whole = Replay(stream, ReplayMode::kWhole);
  ASSERT_EQ(whole.records.size(), 1u);
  const std::string path = kGolden + "program.dump";
  // With KELO_UPDATE_GOLDEN set, the golden file is rewritten first and then read back, so the
  // next comparison holds by construction and the new file has to be checked by eye. Binary mode
  // keeps the line ends as they were dumped.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << whole.records[0];
  EXPECT_EQ(whole.records[0], kelo::parsers::testing::ReadFixture(path));
  EXPECT_EQ(whole.linkState, kLinkConnected);
  EXPECT_EQ(Replay(stream, ReplayMode::kByteByByte).records, whole.records);
  // Packets are located by the first magic byte, and the cut positions are derived from these
  // starts. Each cut must leave the records identical to those of the uncut stream.
  const std::vector<std::size_t> packets = kelo::parsers::testing::BlockStarts(stream, "\xED");
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream, packets)) {
    EXPECT_EQ(Replay(stream, ReplayMode::kSplitAt, split).records, whole.records) << "split at " << split;
  }
}

TEST(ZaredRecord, TheRecordHoldsTheHeadTheVerdictTheCountersAndTheLog) {
  Washer washer;
  washer.Feed(Program());
  ASSERT_EQ(washer.Host().Records().size(), 1u);
  const CKeloStorage data = ProcessDataOf(washer.Record());
  EXPECT_EQ(TextOf(data, format::process_data::kProgramName), "UNIVERSAL");
  // The verdict and the counter labels are module strings, while the log messages are literals in
  // MessageText. That is why French and German texts meet in one record.
  EXPECT_EQ(TextOf(data, format::process_data::kResult), "Param\xE8tre du processus rempli");
  EXPECT_EQ(format::Read(data, format::process_data::kStage), 1u) << "completed";
  const CKeloStorage information = DeviceOf(washer.Record()).GetStorage(SectionClass(Section::Information));
  EXPECT_EQ(TextOf(information, format::information::kDeviceId), "ZD-42");
  const std::string dump = washer.Dump();
  EXPECT_NE(dump.find(DumpedText("Temps restant tamis TA:")), std::string::npos);
  EXPECT_NE(dump.find(DumpedText("\n-----------------------------------\n\n08:00:00 Programmstart\n")), std::string::npos);
}

// The device's A0 entry over Sensor01 in tenths of a degree, as the
// device module writes it into the device sections a record copies.
void AddSensorsAndA0(const CKeloStorage& device) {
  // AddSensors has to run first, because the next line fetches the Sensor01 storage.
  AddSensors(device);
  CKeloStorage sensor = device.GetStorage(SectionClass(Section::Sensors)).GetStorage("Sensor01");
  // The data token files its first sample under this same identifier, which links the sample to
  // the sensor.
  sensor.CreateProperty(format::sensor::kId.id).SetValueString(kSensor01, false, true);
  // Factor 1 and divisor 10 turn the raw 900 of a packet into 90 degrees.
  sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
  sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(10, VT_R8, false, true);
  CKeloStorage values = device.CreateStorage(format::SectionName(Section::CalculatedValues));
  values.SetClass(SectionClass(Section::CalculatedValues));
  CKeloStorage entry = values.CreateStorage("CalculatedValue01");
  entry.SetClass(SectionClass(Section::CalculatedValue));
  namespace zero = format::zero_value;
  entry.CreateProperty(zero::kValueText.id).SetValueString("", false, true);
  // This spread is the 2 that is subtracted in the exponent of the expected value.
  entry.CreateProperty(zero::kTemperatureSpread.id).SetValueDouble(2, VT_R8, false, true);
  // The source is named by its storage name, not by the identifier written above.
  entry.CreateProperty(zero::kSourceSensor.id).SetValueString("Sensor01", false, true);
}

// Only the interval from minute 0 to minute 5 may count, which is 300 s at the 90 C reported at
// its end. If the three minutes up to the drying packet counted too, 480 s would give about 2699
// instead of 1687.
TEST(ZaredRecord, TheA0ValueGrowsUntilDryingBegins) {
  CTestHost host;
  host.SetRecordPreparer(AddSensorsAndA0);
  CComPtr<IParser> parser = Make();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  // Five minutes at 90 C, then drying at the same heat, which no longer counts.
  host.Feed(DataPacket({.minute = 0, .values = {200, 0, 0, 0}, .program = "UNIVERSAL", .phase = "Reinigen"}) +
            DataPacket({.minute = 5, .values = {900, 0, 0, 0}, .program = "UNIVERSAL", .phase = "DESIN-THERMISCH"}) +
            DataPacket({.minute = 8, .values = {900, 0, 0, 0}, .program = "UNIVERSAL", .phase = "Trocknen"}) +
            DataPacket({.state = 0, .minute = 9, .program = "UNIVERSAL", .phase = "Trocknen"}) +
            ReportPacket({}));
  ASSERT_EQ(host.Records().size(), 1u);
  const CKeloStorage entry = SectionOf(host.Records()[0], Section::CalculatedValues).GetStorage("CalculatedValue01");
  // 300 s x 10^((90 - 0.5 - 2 - 80) / 10) = 1687.02
  EXPECT_EQ(TextOf(entry, format::zero_value::kValueText), "1687");
  host.Detach();
}

TEST(ZaredRecord, HowACycleEnds) {
  const std::string running = DataPacket({.program = "UNIVERSAL"});
  // The verdict is set to not fulfilled here, so the cases below can tell that their result text
  // follows the end packet.
  const std::string end = DataPacket({.state = 0, .fulfilled = false, .minute = 1, .program = "UNIVERSAL"});
  struct Case {
    const char* name;
    std::string stream;
    std::size_t records;  // cycles started
    ULONG link;
    // A null pointer leaves the result unchecked, while an empty string demands an empty result.
    // The service program needs the latter, as its end packet is not fulfilled and still no
    // verdict may appear.
    const char* result;
  } cases[] = {
      {"a service program ends with its end packet",
       DataPacket({.program = "kw-sp\xFClen"}) + DataPacket({.state = 0, .fulfilled = false, .program = "KW-SP\x9A" "LEN"}),
       1, kLinkConnected, ""},
      // No name is no service program: the cycle waits for its report.
      {"a nameless program waits for its report", DataPacket({.program = ""}) + DataPacket({.state = 0, .program = ""}),
       1, kLinkRecording, nullptr},
      {"further end packets keep waiting", running + end + end, 1, kLinkRecording, nullptr},
      {"a new program ends a cycle without report", running + end + running, 1, kLinkConnected,
       "Param\xE8tre du processus non rempli"},
      {"a report ends the cycle", running + end + ReportPacket({}), 1, kLinkConnected,
       "Param\xE8tre du processus non rempli"},
      {"end and report packets do not start a cycle", end + ReportPacket({}), 0, kLinkConnected, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Washer washer;
    washer.Feed(c.stream);
    // A cycle that is still open already counts as a record, so the link state is what tells an
    // open cycle from a closed one. In the new program case the second running packet closes the
    // old cycle without opening another, hence one record and kLinkConnected.
    ASSERT_EQ(washer.Host().Records().size(), c.records);
    EXPECT_EQ(washer.Host().GetLinkState(), c.link);
    if (c.result != nullptr) {
      EXPECT_EQ(TextOf(ProcessDataOf(washer.Record()), format::process_data::kResult), c.result);
    }
  }
}

TEST(ZaredRecord, ASilentCycleEndsAfter60Seconds) {
  Washer washer;
  washer.Feed(DataPacket({}));
  ASSERT_EQ(washer.Host().GetLinkState(), kLinkRecording);
  // The clock counts milliseconds, so this is just past the 60 seconds. It is moved before Tick so
  // that the tick sees the elapsed time.
  washer.Host().Clock().Advance(60001);
  washer.Host().Tick();
  EXPECT_EQ(washer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(washer.Host().Records().size(), 1u);
  EXPECT_EQ(format::Read(ProcessDataOf(washer.Record()), format::process_data::kStage), 2u) << "cancelled";
  // The silence goes on after the cycle has ended, and a further 30 seconds of it drop the link as
  // well.
  washer.Host().Clock().Advance(30001);
  washer.Host().Tick();
  EXPECT_EQ(washer.Host().GetLinkState(), kLinkDisconnected);
}

TEST(ZaredRecord, GarbageBetweenPacketsIsSkipped) {
  // The explicit length keeps the embedded zero bytes and takes in the literal's closing NUL as
  // the eleventh byte. The bytes hold a first magic byte with a wrong second one, then a full
  // magic with length 0 and the unknown type 9.
  const std::string garbage = std::string("\xED\x01\xFE\xED\xFE\x00\x00\x09zz", 11);
  std::string noisy;
  const std::string program = Program();
  // Garbage before every packet (a data packet is 159 bytes, the report 342).
  for (std::size_t at : {0u, 159u, 318u, 477u}) {
    // The last piece runs to the end of the stream, since the report is longer than the 159 bytes
    // of a data packet.
    noisy += garbage + program.substr(at, at == 477 ? std::string::npos : 159);
  }
  EXPECT_EQ(Replay(noisy, ReplayMode::kWhole).records, Replay(program, ReplayMode::kWhole).records);
}

}  // namespace
}  // namespace kelo::parsers::zared
