// The Dürr sealer parser on the test host: the golden batch of seals
// however it is cut, the seal table's rows, the times with their zones,
// and the messages that add no row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/duerr_generic/duerr_families.h"
#include "parsers/duerr_generic/tests/duerr_test_support.h"
#include "parsers/duerr_generic/iso_time.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "platform/oleaut/date.h"
#include "platform/sys/time_zone.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::duerr {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/duerr_generic/tests/";
// Handed to the golden check as finish_ms, so the batch ends by its time-out there; the tests
// below end it with RequestEnd.
constexpr ULONGLONG kPastRecordingTimeout = 120001;

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<DuerrGenericFamily>>(); }

const kelo::parsers::testing::RecordPreparer AddSensors = testing::WithSensors(kSealerSensors);

// The temperature is pasted in as it is, so the caller passes it with quotes for a text or without
// them for a number. Lot, pressure and speed are fixed texts.
std::string Seal(const char* timestamp, const std::string& temperature, const char* result) {
  return std::string("{\"SealingResult\":{\"Timestamp\":\"") + timestamp + "\",\"LOT\":\"3\",\"Temperature\":" +
         temperature + ",\"Pressure\":\"80\",\"Speed\":\"12\",\"Result\":\"" + result + "\"}}";
}

// The override is a member, so it is in force before each test body and is undone after it.
// Without it the expected hours would depend on the zone of the machine that runs the tests.
class DuerrSealer : public ::testing::Test {
 protected:
  // The computer stands in Berlin (one hour east of UTC in March).
  kelo::sys::ScopedTimeZoneOverride zone_{kelo::sys::LoadTimeZone("Europe/Berlin")};
};

TEST_F(DuerrSealer, TheBatchGivesTheGoldenRecordHoweverItIsCut) {
  const std::string dump = ExpectGoldenHoweverCut({.factory = Make,
                                                   .fixture = ReadFixture(kFolder + "fixtures/sealer_batch.json"),
                                                   .golden_path = kFolder + "golden/sealer_batch.dump",
                                                   .finish_ms = kPastRecordingTimeout,
                                                   .prepare = AddSensors,
                                                   .tick_ms = 0});
  // One header, one rule and a row per seal; +01:00 is Berlin's own time,
  // -02:00 lies three hours behind it.
  for (const char* line : {"Statut | Heure               |   Temp | Force |  Vitesse | Compte\n---",
                           "\nPASS   | 05.03.2024 14:07:09 | 180 \xb0" "C |  95 N |  10 mm/s |      7\n",
                           "\nFAIL   | 05.03.2024 17:08:09 | 175 \xb0" "C |  90 N |  10 mm/s |      8\n"}) {
    // 17:08:09 in Berlin is 16:08:09 UTC, or 14:08:09 at -02:00. The literals are split after \xb0
    // because a hex escape takes in every hex digit that follows, and the C of the unit is one.
    EXPECT_NE(dump.find(DumpedText(line)), std::string::npos) << line << "\n" << dump;
  }
  EXPECT_NE(dump.find("property 10 vt 8 = DS-1\n"), std::string::npos);
}

TEST_F(DuerrSealer, IsoTimesKeepEveryDigitAndTheirZone) {
  // The expected hours are Berlin's: 14:07:09-02:00 is 16:07:09 UTC and so 17:07:09, and 14:07:09Z
  // is 15:07:09. A time without a zone is taken as local, missing seconds read as 0, and a zone of
  // one digit or trailing text fails the whole time.
  struct Case {
    const char* text;
    bool read;
    WORD hour, minute, second;
  } cases[] = {
      {"2024-03-05T14:07:09", true, 14, 7, 9},
      {"2024-03-05 14:07:09", true, 14, 7, 9},
      {"2024-03-05T14:07:09+01:00", true, 14, 7, 9},
      {"2024-03-05 14:07:09 +01:00", true, 14, 7, 9},
      {"2024-03-05T14:07:09-02:00", true, 17, 7, 9},
      {"2024-03-05T14:07:09Z", true, 15, 7, 9},
      {"2024-03-05T14:07:09.250+0100", true, 14, 7, 9},
      {"2024-03-05T14:07", true, 14, 7, 0},
      {"2024-03-05T14:07:09+1", false, 0, 0, 0},
      {"2024-03-05T14:07:09 x", false, 0, 0, 0},
      {"05.03.2024 14:07:09", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DATE date = 0;
    ASSERT_EQ(ReadIsoTime(c.text, &date), c.read) << c.text;
    // The zeros of the unreadable rows are placeholders and are not compared.
    if (!c.read) continue;
    SYSTEMTIME time{};
    ASSERT_TRUE(VariantTimeToSystemTime(date, &time)) << c.text;
    // The largest shift, three hours from 14:07, stays within the day, so one day number serves
    // all rows.
    EXPECT_EQ(time.wDay, 5) << c.text;
    EXPECT_EQ(time.wHour, c.hour) << c.text;
    EXPECT_EQ(time.wMinute, c.minute) << c.text;
    EXPECT_EQ(time.wSecond, c.second) << c.text;
  }
}

TEST_F(DuerrSealer, OnlyASealAddsARowAndOnlyAPassSucceeds) {
  // The stage belongs to the batch, not to the last row: one ERROR after a PASS gives 2. The stage
  // of the row without a seal is not compared, since the loop leaves that case early.
  struct Case {
    const char* what;
    std::vector<std::string> messages;
    std::size_t rows;
    ULONG stage;  // 1 succeeded, 2 not
  } cases[] = {
      {"a device information alone", {"{\"DeviceInfo\":{\"DEV_SN\":\"DS-1\"}}"}, 0, 0},
      {"a passed seal", {Seal("2024-03-05T14:07:09", "\"180\"", "PASS")}, 1, 1},
      {"a failed seal fails the batch", {Seal("2024-03-05T14:07:09", "\"180\"", "PASS"),
                                         Seal("2024-03-05T14:08:09", "\"180\"", "ERROR")}, 2, 2},
      {"a temperature as a number", {Seal("2024-03-05T14:07:09", "181", "PASS")}, 1, 1},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), AddSensors);
    for (const std::string& message : c.messages) device.Feed(message);
    // Ends the batch at once, with no wait for the time-out.
    device.Host().RequestEnd();
    // A device information alone starts no record, because the assembly adds its running value
    // only when a seal closes.
    ASSERT_EQ(device.Records(), c.rows == 0 ? 0u : 1u) << c.what;
    if (c.rows == 0) continue;
    EXPECT_EQ(device.Stage(), c.stage) << c.what;
    const std::string dump = device.Dump();
    std::size_t rows = 0;
    // Every seal here is dated 5 March and a row shows its date once, so counting the dates counts
    // the rows. Searching on from at + 1 keeps a hit from being found twice.
    for (std::size_t at = dump.find(DumpedText("05.03.2024")); at != std::string::npos;
         at = dump.find(DumpedText("05.03.2024"), at + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, c.rows) << c.what << "\n" << dump;
  }
  // The loop only counts the row of the numeric temperature; this run checks that its value
  // reaches the table too.
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Seal("2024-03-05T14:07:09", "181", "PASS"));
  device.Host().RequestEnd();
  EXPECT_NE(device.Dump().find(DumpedText("181 \xb0" "C")), std::string::npos) << "the reading written as a number";
}

}  // namespace
}  // namespace kelo::parsers::duerr
