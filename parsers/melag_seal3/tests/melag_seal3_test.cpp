// The Melag sealer report parser on the test host: the golden batch of
// seals however it is cut, and the rows that start a batch, end one or add
// no seal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/melag_seal3/melag_seal3_family.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::melag_seal3::kMaxReportLine;

namespace kelo::parsers::melag_seal3 {
namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::ReplayMode;

// The source directory is joined in at compile time, so the fixtures are found whatever the
// working directory is.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/melag_seal3/tests/";
constexpr ULONGLONG kPastRecordingTimeout = 120001;

// Handed over as a function, so that a replay can make its own parser. The previous seal's time
// survives a file announcement, and a parser used again would see 08:00 after the last report's
// 08:02 as a step backwards.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<MelagSeal3Family>>(); }

GoldenCase Golden() {
  return {.factory = Make,
          .fixture = ReadFixture(kFolder + "fixtures/seal3_report.txt"),
          .golden_path = kFolder + "golden/seal3_report.dump",
          .finish_ms = kPastRecordingTimeout,
          .prepare = SensorsPreparer(kSealSensors),
          .tick_ms = 0};
}

// The text searched for is first put in the form the dump uses, so callers can write line feeds
// and bytes such as 0xE9 directly. Each search resumes one byte after the last hit.
std::size_t Count(const std::string& dump, const std::string& text) {
  const std::string dumped = DumpedText(text);
  std::size_t count = 0;
  for (std::size_t at = dump.find(dumped); at != std::string::npos; at = dump.find(dumped, at + 1)) ++count;
  return count;
}

// Totals 5, 7 and 6 (6 after 7: a seal, but no new cycle count), the
// separator before the second seal marking it, the third one failed.
TEST(MelagSeal3, TheReportGivesTheGoldenBatch) {
  const std::string dump = ExpectGoldenHoweverCut(Golden());
  // The trailing blanks and line feeds are part of the check, as they fix the column widths. The
  // literals are split after \xb0 because the C that follows is a hex digit and would be read as
  // part of the escape.
  for (const char* line : {
           "Appareil         : MELAseal 300\n",
           "Software Version : 2.04",
           "Maintenance date : 31.01.2025",
           "Utilisateur      : Anna",
           "Batch Id         : 12",
           "Vitesse (min)    : 1.0 ",
           "Vitesse (max)    : 10.0",
           "Temp\xe9rature (min): 170",
           "Temp\xe9rature (max): 190",
           "Force (min)      : 50 ",
           "Force (max)      : 150",
           "Status | Time     |      Speed |   Temp | Force |  Day | Batch | Service | Total | Seal Check\n",
           "\nOK     | 08:00:00 |  2.5 m/min | 180 \xb0" "C |  80 N |    1 |     1 |     995 |     5 |           \n",
           "\nOK     | 08:01:10 |  2.5 m/min | 181 \xb0" "C |  82 N |    2 |     2 |     993 |     7 | *         \n",
           "\nERR    | 08:02:20 |  2.4 m/min | 165 \xb0" "C |  79 N |    3 |     3 |     994 |     6 |           \n",
       }) {
    // Each of the three seals adds the device values again, so a count of 1 also shows that the
    // block above the table is written once.
    EXPECT_EQ(Count(dump, line), 1u) << line;
  }
  // The last seal's total is no new cycle count: the count stays at 7.
  EXPECT_NE(dump.find("property 12 vt 19 = 7\n"), std::string::npos);
  // The device's serial number, the report's date with the first and the
  // last seal's time, and a failed batch.
  EXPECT_NE(dump.find("property 10 vt 8 = 202400417\n"), std::string::npos);
  EXPECT_NE(dump.find("property 4 vt 7 = 3/5/2024 8:00:00 AM\n"), std::string::npos);
  EXPECT_NE(dump.find("property 5 vt 7 = 3/5/2024 8:02:20 AM\n"), std::string::npos);
  EXPECT_NE(dump.find("property 7 vt 19 = 2\n"), std::string::npos);
  // Temperature, force and speed (in tenths) of the three seals.
  EXPECT_NE(dump.find("stream \"Sensor01\" 12 bytes: \\xB4\\x00\\x00\\x00\\xB5\\x00\\x00\\x00\\xA5\\x00\\x00\\x00\n"),
            std::string::npos);
  // Each sample takes four bytes, lowest first, and printable bytes appear as characters: P, R and
  // O are 80, 82 and 79.
  EXPECT_NE(dump.find("stream \"Sensor02\" 12 bytes: P\\x00\\x00\\x00R\\x00\\x00\\x00O\\x00\\x00\\x00\n"),
            std::string::npos);
  // 0x19 is 25 and 0x18 is 24, the speeds 2.5 and 2.4 times ten.
  EXPECT_NE(dump.find("stream \"Sensor03\" 12 bytes: \\x19\\x00\\x00\\x00\\x19\\x00\\x00\\x00\\x18\\x00\\x00\\x00\n"),
            std::string::npos);
}

const char* const kAnnouncement = "KeloFile: r\n";
// Twelve cells, as in a seal's row. A report needs such a row after the announcement, or its first
// seal would be taken as the captions.
const char* const kCaptions = "|S|T|V|C|F|L|U|D|B|I|R|N|\n";

// A table row of the report.
std::string Row(const char* status, const char* time, const char* user, const char* total,
                const char* limits = "1.0-10.0 170-190 50-150") {
  // The cells that are not parameters stay the same in each row, so a split between two rows can
  // come only from the time, the user, the limits or the status.
  return std::string("|") + status + "|" + time + "|2.5|180|80|" + limits + "|" + user + "|1|1|12|990|" + total +
         "|\n";
}

// Gives one dump per record, so a report that falls into two batches gives two strings.
std::vector<std::string> RecordsOfReport(const std::string& report) {
  return kelo::parsers::testing::Replay(Make, report, ReplayMode::kWhole, 0, 0, kPastRecordingTimeout,
                                        SensorsPreparer(kSealSensors))
      .records;
}

TEST(MelagSeal3, RowsStartEndOrAddNoSeal) {
  const std::string first = Row("OK", "08:00:00", "Anna", "5");
  const std::string second = Row("OK", "08:01:00", "Anna", "6");
  // Totals 5 and 6. Rows repeated without an announcement are dropped by their totals. A repeated
  // announcement clears the totals but not the previous time, so 08:00 after 08:01 opens a second
  // record.
  const std::string report = std::string(kAnnouncement) + kCaptions + first + second;
  struct Case {
    const char* what;
    std::string report;
    // The seals of each record, each by its time.
    std::vector<std::vector<const char*>> records;
  } cases[] = {
      {"the first row is the captions even with a total",
       std::string(kAnnouncement) + Row("OK", "07:00:00", "Anna", "4") + first, {{"08:00:00"}}},
      {"a total of 0 or none is no seal",
       std::string(kAnnouncement) + kCaptions + Row("OK", "07:00:00", "Anna", "0") +
           Row("OK", "07:10:00", "Anna", "x") + first,
       {{"08:00:00"}}},
      {"the report read again adds nothing", report + first + second, {{"08:00:00", "08:01:00"}}},
      {"after an announcement it is read again, and the time runs backwards", report + report,
       {{"08:00:00", "08:01:00"}, {"08:00:00", "08:01:00"}}},
      {"a seal earlier in the day starts the next batch",
       std::string(kAnnouncement) + kCaptions + Row("OK", "17:30:00", "Anna", "5") + Row("OK", "08:00:00", "Anna", "6"),
       {{"17:30:00"}, {"08:00:00"}}},
      {"another user starts the next batch",
       std::string(kAnnouncement) + kCaptions + first + Row("OK", "08:01:00", "Bert", "6"),
       {{"08:00:00"}, {"08:01:00"}}},
      {"other limits start the next batch",
       std::string(kAnnouncement) + kCaptions + first + Row("OK", "08:01:00", "Anna", "6", "1.0-10.0 170-195 50-150"),
       {{"08:00:00"}, {"08:01:00"}}},
      {"carriage returns end lines too", std::string("KeloFile: r\r\n") + "|S|T|\r\n" + "|OK|08:00:00|2.5|180|80|" +
                                             "1.0-10.0 170-190 50-150|Anna|1|1|12|990|5|\r\n",
       {{"08:00:00"}}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> records = RecordsOfReport(c.report);
    // Has to be an ASSERT: the loop below indexes the expected records by the same i and would run
    // past their end if there were more records than expected.
    ASSERT_EQ(records.size(), c.records.size()) << c.what;
    for (std::size_t i = 0; i < records.size(); ++i) {
      std::size_t rows = 0;
      // Holds each time used in the reports above. A new case with another time must add it here,
      // or a stray seal at that time would go uncounted.
      for (const char* time : {"07:00:00", "07:10:00", "08:00:00", "08:01:00", "17:30:00"}) {
        // The bars tie the match to the table's time column, so the record's start and end times
        // are not counted.
        rows += Count(records[i], std::string("| ") + time + " |");
      }
      // The sum catches seals that should not be there: if only 08:00:00 is expected and 07:00:00
      // slips in, it is 2 instead of 1. The loop below then checks that the right times are
      // present.
      EXPECT_EQ(rows, c.records[i].size()) << c.what << ", record " << i << "\n" << records[i];
      for (const char* time : c.records[i]) {
        EXPECT_EQ(Count(records[i], std::string("| ") + time + " |"), 1u) << c.what << ", record " << i;
      }
    }
  }
}

// Lines beyond the cap go unread, the first reported and the next not
// again; the seals around them stay.
TEST(MelagSeal3, OverlongLinesAreReportedOnce) {
  // With its bars and line feed the line has 4099 bytes, three more than the cap of 4096.
  const std::string overlong = "|" + std::string(kMaxReportLine, '7') + "|\n";
  ::testing::internal::CaptureStderr();
  // A readable row stands between the two overlong lines, so the test also shows that a good line
  // does not make the next overlong one be reported again.
  const std::vector<std::string> records = RecordsOfReport(std::string(kAnnouncement) + kCaptions + overlong +
                                                           Row("OK", "08:00:00", "Anna", "5") + overlong +
                                                           Row("OK", "08:01:00", "Anna", "6"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  std::size_t reported = 0;
  // The report is recognised by this phrase alone; if the log message is reworded, the count falls
  // to 0.
  for (std::size_t at = log.find("dropped unread"); at != std::string::npos; at = log.find("dropped unread", at + 1)) {
    ++reported;
  }
  EXPECT_EQ(reported, 1u) << log;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Count(records[0], "| 08:00:00 |") + Count(records[0], "| 08:01:00 |"), 2u);
}

// Covers a cell with the force part missing, parts without a dash and an empty cell. The values
// present must appear, and a missing one must leave out its whole caption line, not show an empty
// value.
TEST(MelagSeal3, TheLimitsCellGivesWhatItHolds) {
  struct Case {
    const char* limits;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
  } cases[] = {
      {"1.0-10.0 170-190", {"Vitesse (min)    : 1.0", "Temp\xe9rature (max): 190"}, {"Force (min)", "Force (max)"}},
      {"2.5 170-190 50", {"Vitesse (min)    : 2.5", "Force (min)      : 50"}, {"Vitesse (max)", "Force (max)"}},
      {"", {"Utilisateur      : Anna"}, {"Vitesse (min)", "Temp\xe9rature (min)", "Force (min)"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> records = RecordsOfReport(std::string(kAnnouncement) + kCaptions +
                                                             Row("OK", "08:00:00", "Anna", "5", c.limits));
    // Even with an empty limits cell the row is still a seal, since only its total decides that.
    ASSERT_EQ(records.size(), 1u) << c.limits;
    for (const char* text : c.shown) EXPECT_EQ(Count(records[0], text), 1u) << c.limits << ": " << text;
    for (const char* text : c.absent) EXPECT_EQ(Count(records[0], text), 0u) << c.limits << ": " << text;
  }
}

}  // namespace
}  // namespace kelo::parsers::melag_seal3
