// The ByteBus parser's states and records: the link's states under the
// frozen clock, a cycle from its start, real-time and stop records, one
// read from the device's log, cycles from printed reports (new or not by
// their batch number, complete after their line count), the next start
// ending a cycle, silence, and the golden records however the streams are
// cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/tuttnauer_bytebus/tests/bytebus_records.h"
#include "parsers/tuttnauer_bytebus/tuttnauer_bytebus_family.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "platform/text/code_page.h"
#include "platform/corelib/storage_client/kelo_stream.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using namespace kelo::parsers::tuttnauer::testing;

// Names are appended directly, so the closing slash is needed.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/tuttnauer_bytebus/tests/";

CComPtr<IParser> Make() {
  return kelo::parsers::testing::MakeParser<shell::ParserObject<TuttnauerByteBusFamily>>();
}

// Must agree in names, keys and order with the sensors of the parser's own record specification,
// or the sample checks would look at the wrong series.
constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorPressure}, {"Sensor03", kSensorSecond}};
// The three sensors with 4-byte samples, as the device module writes them.
const kelo::parsers::testing::RecordPreparer AddSensors = kelo::parsers::regex::testing::SensorsPreparer(kSensorList);

// One parser on a test host, which keeps its link state and last cycle number from one Feed to the
// next. Tests that compare batches rely on this.
class Device : public CParserOnHost {
 public:
  Device() : CParserOnHost(Make(), AddSensors) {}
  std::string Serial() const { return Text(format::information::kDeviceId, Section::Information); }
  // The stream data's text, in the ANSI page.
  std::string Stream() const {
    CKeloStream stream = Section(Section::StreamData).GetStream(format::SectionName(Section::StreamData));
    // The stream's size is in bytes, two for each UTF-16 unit, hence the halving here and the
    // doubling in the read. An empty stream is not read at all.
    std::u16string text(stream.GetSize() / 2, u'\0');
    if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * 2), 0);
    return kelo::text::FromUtf16(text);
  }
};

std::string Fixture(const std::string& name) {
  return kelo::parsers::testing::ReadFixture(kFolder + "fixtures/" + name + ".bin");
}

// Covers the connected state's timeout and the tokens that the disconnected state refuses.
TEST(TuttnauerCycle, ALinkStartConnectsForTenSeconds) {
  Device device;
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  device.Feed(LinkStart());
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Records(), 0u);
  // After exactly 10000 ms the link still counts as connected; the next millisecond ends it.
  device.Wait(kConnectedTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkDisconnected);
  // These tokens are meaningful only inside a cycle, so the disconnected state accepts none of the
  // three and no record is begun.
  device.Feed(Realtime({{1.0f, 2.0f, 3.0f}}) + Stop({}, 1, 0xFF) + LogRead());
  EXPECT_EQ(device.LinkState(), kLinkDisconnected) << "samples, stops and read-outs open nothing";
}

// The golden comparison checks the complete record; the lines after it name the values that
// matter, so that a failure can be read without the dump.
TEST(TuttnauerCycle, TheStartRecordsCycleTakesSamplesAndStopAndEndsWithTheReadOut) {
  const std::string stream = Fixture("bytebus_cycle");
  const std::vector<std::string> whole = kelo::parsers::stream::testing::ExpectGoldenHoweverCut(
      Make, stream, kFolder + "golden/bytebus_cycle.dump", AddSensors);
  ASSERT_EQ(whole.size(), 1u);

  // A device of its own, fed in one piece, because the comparison above makes its own parsers.
  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "the read-out ended the cycle";
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "134C Wrapped");
  EXPECT_EQ(device.Serial(), "TT-3870");
  EXPECT_EQ(device.Text(format::process_data::kResult), "PROCESSUS OK");
  // Stage 1 stands for a completed cycle and 2 for a cancelled one, as the result code's success
  // flag decides.
  EXPECT_EQ(device.Stage(), 1u) << "result code 1 completes";
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1215, 123, 985})) << "tenths: 12.34 gives 123";
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{2050, 2100, 1013}));
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{-1, 3, 0})) << "-1.7 gives -1";
}

// No start record comes here: the summary opens the cycle, started_ stays false, and the read-out
// ends it without regard to a report mark.
TEST(TuttnauerCycle, ALogReadOutGivesTheCycleOfItsSummary) {
  const std::string stream = Fixture("bytebus_log");
  const std::vector<std::string> whole = kelo::parsers::stream::testing::ExpectGoldenHoweverCut(
      Make, stream, kFolder + "golden/bytebus_log.dump", AddSensors);
  ASSERT_EQ(whole.size(), 1u);

  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "121C Unwrapped");
  EXPECT_EQ(device.Serial(), "TT-3870");
  EXPECT_EQ(device.Text(format::process_data::kResult), "ECHEC PROCESSUS");
  EXPECT_EQ(device.Stage(), 2u) << "result code 2 cancels";
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{1100, 1210}));
  // OnCycleEnd writes this line, so it can be found only because the read-out has ended the cycle.
  EXPECT_NE(device.Stream().find("Essai d'\xE9tanch\xE9it\xE9 non satisfaisant"), std::string::npos)
      << "the summary's error text is a line of the record";
}

// Without a cycle counter of the device the first report counts; after
// it, a report of the same batch is not new and the next batch is.
TEST(TuttnauerCycle, PrintedReportsOpenCyclesOnlyWhenTheirBatchIsNew) {
  const std::string stream = Fixture("bytebus_reports");
  const std::vector<std::string> whole = kelo::parsers::stream::testing::ExpectGoldenHoweverCut(
      Make, stream, kFolder + "golden/bytebus_reports.dump", AddSensors);
  ASSERT_EQ(whole.size(), 1u) << "the German report repeats batch 125";

  Device device;
  device.Feed(stream);
  // Still one record after the second report: its batch 125 is not above the last cycle 125, so
  // the connected state refuses it.
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "3 of 3 lines";
  EXPECT_EQ(device.Serial(), "20-0815");
  EXPECT_EQ(format::Read(device.Section(Section::Information), format::information::kCycleCounter), 125u);
  const COleDateTime start = format::Read(device.Section(Section::ProcessData), format::process_data::kStart);
  // The printed date has two numbers that could both be months, and only 3 April is right.
  EXPECT_EQ(start.GetDay(), 3) << "day before month";
  EXPECT_EQ(start.GetMonth(), 4);
  EXPECT_EQ(start.GetHour(), 10);
  EXPECT_EQ(device.Stage(), 1u) << "a serial number and no error";

  // Fed to the same device on purpose, since the last cycle number of 125 is what the new batch is
  // measured against.
  device.Feed(Fixture("bytebus_report_parts"));
  EXPECT_EQ(device.Records(), 2u) << "batch 126 against 125";
}

// The report opens the cycle, so identity_from_report_ stays set and the later records may still
// change device, times and success.
TEST(TuttnauerCycle, AReportInThreeRecordsGivesOneCycleWithItsErrorCode) {
  const std::string stream = Fixture("bytebus_report_parts");
  const std::vector<std::string> whole = kelo::parsers::stream::testing::ExpectGoldenHoweverCut(
      Make, stream, kFolder + "golden/bytebus_report_parts.dump", AddSensors);
  ASSERT_EQ(whole.size(), 1u);

  Device device;
  device.Feed(stream);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.LinkState(), kLinkConnected) << "5 of 5 lines";
  EXPECT_EQ(device.Serial(), "20-0815");
  EXPECT_EQ(format::Read(device.Section(Section::Information), format::information::kCycleCounter), 126u);
  // The first record had set success because of the serial number; the later error line takes it
  // back.
  EXPECT_EQ(device.Stage(), 2u) << "the error line came after the serial number, in a later record";
  const std::string fault = device.Text(format::process_data::kFaultText);
  // The error line and its continuation are looked for separately, so the check does not depend on
  // how SetFaultText joins them.
  EXPECT_NE(fault.find("F12 door"), std::string::npos) << fault;
  EXPECT_NE(fault.find("open"), std::string::npos) << fault;
  const COleDateTime start = format::Read(device.Section(Section::ProcessData), format::process_data::kStart);
  // A later record's start replaces an earlier one, because each report record of such a cycle
  // passes through TakeReportIdentity.
  EXPECT_EQ(start.GetDay(), 4) << "the start of the second record";
  EXPECT_NE(device.Stream().find("Batch number: 126"), std::string::npos) << "the report's lines are its text";
}

TEST(TuttnauerCycle, AReportEndsItsCycleOnceItsLinesAreIn) {
  // link_after holds the expected link state after each record, one entry for each. In the last
  // case the refused first record must not count: if its line were added, the second would make 2
  // of 2 and end the cycle.
  struct Case {
    const char* name;
    std::vector<std::string> records;
    std::vector<ULONG> link_after;
  } cases[] = {
      {"10 + 10 + 5 of 25 lines",
       {Report({"Batch number: 9", "a", "b", "c", "d", "e", "f", "g", "h", "i"}, 25), Report(std::vector<std::string>(10, "x"), 25),
        Report(std::vector<std::string>(5, "y"), 25)},
       {kLinkRecording, kLinkRecording, kLinkConnected}},
      {"a whole count of 0", {Report({"Batch number: 9", "a"}, 0)}, {kLinkConnected}},
      {"no batch line: no cycle", {Report({"Program: 1"}, 2), Report({"Batch number: 9"}, 2)},
       {kLinkConnected, kLinkRecording}},
  };
  for (const Case& c : cases) {
    Device device;
    // Connecting first makes a refused report show as connected, and not as a link that was never
    // up.
    device.Feed(LinkStart());
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      device.Feed(c.records[i]);
      EXPECT_EQ(device.LinkState(), c.link_after[i]) << c.name << ", record " << i + 1;
    }
  }
}

// The first start carries mark 1 and the second mark 0, so the same read-out leaves the first
// cycle open and ends the second.
TEST(TuttnauerCycle, ASecondStartEndsTheCycleAndOpensTheNext) {
  Device device;
  device.Feed(StartLong("TT-1", 1, "first", {2021, 4, 3, 8, 0, 0}, 10) + Realtime({{1.0f, 2.0f, 100.0f}}));
  // The count already includes the cycle being recorded, so the next start raises it to 2 while
  // that cycle is still open.
  ASSERT_EQ(device.Records(), 1u);
  device.Feed(LogRead());
  EXPECT_EQ(device.LinkState(), kLinkRecording) << "a report mark waits for the report";
  // One record does two things: the recording state ends its cycle and keeps the token, and the
  // connected state then opens the next cycle with it.
  device.Feed(StartLong("TT-1", 0, "second", {2021, 4, 3, 9, 0, 0}, 11));
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "second");
  EXPECT_EQ(format::Read(device.Section(Section::Information), format::information::kCycleCounter), 11);
  device.Feed(LogRead());
  EXPECT_EQ(device.LinkState(), kLinkConnected);
}

// The boundary is the same as for the connection: 600000 ms still belong to the cycle, one more
// ends it, and the link falls back to connected.
TEST(TuttnauerCycle, SilenceEndsTheCycleAfterTenMinutes) {
  Device device;
  device.Feed(StartLong("TT-1", 0, "p", {2021, 4, 3, 8, 0, 0}, 10));
  device.Wait(kRecordingTimeoutMs);
  EXPECT_EQ(device.LinkState(), kLinkRecording);
  device.Wait(1);
  EXPECT_EQ(device.LinkState(), kLinkConnected);
  // No stop record came, so the cycle keeps its initial state of not succeeded.
  EXPECT_EQ(device.Stage(), 2u);
}

// Year 0 is no date, so the start is taken from the computer's clock. The stop has a valid date,
// which shows that one such time is enough for the mark.
TEST(TuttnauerCycle, ATimeTheDeviceDidNotGiveIsMarkedInTheRecord) {
  Device device;
  // The read-out is needed: the mark is written when the cycle ends, and mark 0 lets the read-out
  // end it.
  device.Feed(StartLong("TT-1", 0, "p", {0, 0, 0, 8, 0, 0}, 10) + Stop({2021, 4, 3, 9, 0, 0}, 1, 0xFF) + LogRead());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_NE(device.Stream().find("l'heure de l'ordinateur"), std::string::npos) << device.Stream();
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer
