// Printouts that are not the usual whole cycle: a cycle already recorded,
// other units, a printout cut off or never ended, numbers out of range,
// errors. Every record is complete as far as the data goes.
#include <gtest/gtest.h>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/tuttnauer_edge/tests/edge_host.h"

namespace kelo::parsers::edge::testing {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;

// Announces cycle 77 twice: the first number is compared with the last recorded cycle, the second
// becomes the cycle counter. The unlabelled line after it is read as the program name. The start
// at 23:50 makes the later times fall on the next day.
const std::string kHead =
    "KeloCycle: 77\r\n_____________________\r\nDate: 21/03/2024\r\nTime: 23:50\r\nSer. Num: 5200117\r\n"
    "Cycle Num: 77\r\n121C Wrapped\r\n";
// The first row has no stage name. The last stands at 00:20:00, so a cycle without a printed end
// gets 23:50 + 20 minutes = 00:10.
const std::string kRows =
    "          00:00:00  101.3   25.0\r\nHeating   00:05:10  210.3  121.4\r\nSterilization 00:20:00  205.0  121.1\r\n";
const std::string kTail = "Time: 00:20\r\nStatus: Cycle Successful\r\nOperator: Anna\r\n_____________________\r\n";
// The literal is split before C, since that letter would otherwise be read as another digit of the
// hex escape.
const std::string kKpa = "Time      kPa      \xC2\xB0" "C\r\n";

CKeloStorage Section(const CKeloStorage& record, format::Section section) {
  return record.GetStorage(format::SectionClass(format::device::kSection)).GetStorage(format::SectionClass(section));
}

// The samples stream bears the name of its sensor's storage. An absent sensor gives an empty list
// just as an empty stream does, so a test that expects removal looks for the storage itself.
std::vector<LONG> Samples(const CKeloStorage& record, const char* sensor) {
  CKeloStorage storage = Section(record, format::sensors::kSection).GetStorage(sensor);
  std::vector<LONG> samples;
  if (!storage.IsValid()) return samples;
  CKeloStream stream = storage.GetStream(sensor);
  for (ULONG at = 0; at + 4 <= stream.GetSize(); at += 4) {
    ULONG value = 0;
    stream.ReadULong(value, at);
    samples.push_back(static_cast<LONG>(value));
  }
  return samples;
}

TEST(EdgeInputTest, ACycleAlreadyRecordedStartsNoRecord) {
  CEdgeHost host;
  ASSERT_EQ(host.Attach(MakeEdgeParser().Get()), S_OK);
  // Must precede the Date line, where the announced 77 is compared with this one; equal numbers
  // start no cycle, hence no record.
  host.SetLastCycle(77);
  host.Feed(kHead + kKpa + kRows + kTail);
  host.Detach();
  EXPECT_TRUE(host.Records().empty());
}

TEST(EdgeInputTest, UnitsOfTheHeaderChooseTheSensors) {
  struct Case {
    const char* header;
    const char* fed;
    std::vector<const char*> removed;
  };
  const Case cases[] = {
      {"Time      kPa      \xC2\xB0" "C\r\n", "Sensor02", {"Sensor03", "Sensor04"}},
      {"Zeit      mBar     \xC2\xB0" "C\r\n", "Sensor04", {"Sensor02", "Sensor03"}},
      {"Time      \xC2\xB0" "C     \xC2\xB0" "C\r\n", "Sensor03", {}},
  };
  for (const Case& c : cases) {
    CEdgeHost host;
    ASSERT_EQ(host.Attach(MakeEdgeParser().Get()), S_OK);
    host.Feed(kHead + c.header + kRows + kTail);
    host.Detach();
    ASSERT_EQ(host.Records().size(), 1u) << c.header;
    const CKeloStorage& record = host.Records()[0];
    // The same three readings land in the sensor that the first unit selects, as tenths: 101.3
    // becomes 1013. The second column goes to Sensor01 in each case.
    EXPECT_EQ(Samples(record, c.fed), (std::vector<LONG>{1013, 2103, 2050})) << c.header;
    EXPECT_EQ(Samples(record, "Sensor01"), (std::vector<LONG>{250, 1214, 1211})) << c.header;
    for (const char* sensor : c.removed) {
      EXPECT_FALSE(Section(record, format::sensors::kSection).GetStorage(sensor).IsValid()) << c.header << sensor;
    }
  }
}

TEST(EdgeInputTest, EveryRecordEndsCompleteAsFarAsTheDataGoes) {
  enum End { kReleased, kTimedOut, kPrinted };
  struct Case {
    const char* what;
    std::string printout;
    End ending;
    ULONG stage;        // 1 completed, 2 cancelled
    const char* result;
    std::vector<LONG> pressure;
    const char* end;  // printed, or start plus the elapsed time of the last row
  };
  // The line after Cycle Error is joined to the status, giving "Failed - E12 Door open"; without a
  // success word the stage is 2.
  const std::string errorTail =
      "Time: 00:20\r\nCycle Error: \r\n  E12 Door open \r\nStatus: Failed\r\nOperator: Anna\r\n"
      "_____________________\r\n";
  // The cut at 60 characters leaves 26 of the second row, ending before its temperature, so that
  // row does not match and one sample remains. With the extra separator, the Time line no longer
  // follows a data row and is not taken as the end; the last row's elapsed time gives 00:10
  // instead.
  const Case cases[] = {
      {"whole, passing midnight", kHead + kKpa + kRows + kTail, kPrinted, 1, "Cycle Successful", {1013, 2103, 2050}, "00:20"},
      {"cut off inside a row", kHead + kKpa + kRows.substr(0, 60), kReleased, 2, "", {1013}, "23:50"},
      {"never ended", kHead + kKpa + kRows, kTimedOut, 2, "", {1013, 2103, 2050}, "00:10"},
      {"separator without operator", kHead + kKpa + kRows + "_____________________\r\n" + kTail, kPrinted, 1,
       "Cycle Successful", {1013, 2103, 2050}, "00:10"},
      {"error", kHead + kKpa + kRows + errorTail, kPrinted, 2, "Failed - E12 Door open", {1013, 2103, 2050}, "00:20"},
      // A reading that is no number is no value at its time, not a 0.
      {"out of range", kHead + kKpa + "Heating   00:05:10  99999999999999999999.9  121.4\r\n" + kTail, kPrinted, 1,
       "Cycle Successful", {format::sensor::kNoValue}, "00:20"},
  };
  for (const Case& c : cases) {
    CEdgeHost host;
    ASSERT_EQ(host.Attach(MakeEdgeParser().Get()), S_OK);
    host.Feed(c.printout);
    if (c.ending == kTimedOut) {
      host.Advance(20 * 60 * 1000 + 1000);
      host.Tick();
      EXPECT_EQ(host.GetLinkState(), kelo::parsers::kLinkConnected) << c.what;
    }
    // A released printout has no check here, as its cycle is still open until Detach.
    if (c.ending == kPrinted) {
      EXPECT_EQ(host.GetLinkState(), kelo::parsers::kLinkConnected) << c.what;
    }
    host.Detach();
    ASSERT_EQ(host.Records().size(), 1u) << c.what;
    const CKeloStorage& record = host.Records()[0];
    CKeloStorage data = Section(record, format::process_data::kSection);
    EXPECT_EQ(format::Read(data, format::process_data::kStage), c.stage) << c.what;
    EXPECT_EQ(format::Read(data, format::process_data::kResult), c.result) << c.what;
    EXPECT_EQ(Samples(record, "Sensor02"), c.pressure) << c.what;
    COleDateTime start = format::Read(data, format::process_data::kStart);
    COleDateTime end = format::Read(data, format::process_data::kEnd);
    EXPECT_EQ(start.Format("%Y-%m-%d %H:%M"), "2024-03-21 23:50") << c.what;
    // The format below compares hours and minutes alone; this line catches an end of 00:20 put on
    // the start's day instead of the next.
    EXPECT_FALSE(end < start) << c.what;
    EXPECT_EQ(end.Format("%H:%M"), c.end) << c.what;
    EXPECT_EQ(format::Read(Section(record, format::information::kSection), format::information::kLinkState),
              kelo::parsers::kLinkConnected)
        << c.what;
  }
}

}  // namespace
}  // namespace kelo::parsers::edge::testing
