// The Hawo batch records on the test host: the golden batch of each sealer
// format however its bytes are cut, the report's header block, rows and
// error cells, every rule that ends a batch under the frozen clock, and the
// Diy dialogue as the transport sends it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hawo_generic/hawo_generic_family.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::hawo {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/hawo_generic/tests/";

template <class Family>
CComPtr<IParser> Make() {
  // Golden takes this function as its factory, so it must work without arguments.
  return kelo::parsers::testing::MakeParser<shell::ParserObject<Family>>();
}

// What the device module writes into "1001.Miscellaneous" and "1000.Limits".
struct Settings {
  // An unset field writes no property, so the parser meets a device that lacks it. A count of 0 is
  // written, and is a case of its own.
  std::optional<ULONG> per_record;
  std::optional<COleDateTime> closing;
  // Minutes, which Write turns into the fraction of a day that the property holds: 30 becomes 30 /
  // 1440, about 0.0208.
  std::optional<double> idle_minutes;
  std::optional<LONG> temperature_min, temperature_max, pressure_min, pressure_max;
  std::optional<LONG> model;             // information 15
  std::optional<LONG> load_number_place;  // information 4096
};

// The storage and its class are made even when neither end is given, and one end can be set alone.
// A case without limits thus tests missing properties, not a missing storage.
void WriteLimit(const CKeloStorage& limits, const char* name, const char* limit_class, std::optional<LONG> minimum,
                std::optional<LONG> maximum) {
  CKeloStorage limit = limits.CreateStorage(name);
  limit.SetClass(limit_class);
  if (minimum) limit.GetProperty(kLimitMinimum).SetValueLong(*minimum, false, true);
  if (maximum) limit.GetProperty(kLimitMaximum).SetValueLong(*maximum, false, true);
}

// Must run before the parser reads the device. The disconnected state reads the model when it is
// entered, and the recording state reads the batch settings when a record opens; a later change
// would miss them.
void Write(kelo::parsers::testing::CTestHost& host, const Settings& s) {
  CKeloStorage misc = host.Device().CreateStorage("1001.Miscellaneous");
  misc.SetClass(kClassMiscellaneous);
  if (s.per_record) misc.GetProperty(kSealsPerRecord).SetValueULong(*s.per_record, false, true);
  if (s.closing) misc.GetProperty(kClosingTime).SetValueDate(*s.closing, false, true);
  if (s.idle_minutes) misc.GetProperty(kIdleTime).SetValue(CComVariant(*s.idle_minutes / (24 * 60)), false, true);
  CKeloStorage limits = host.Device().CreateStorage("1000.Limits");
  limits.SetClass(kClassLimits);
  WriteLimit(limits, "LimitTemperature", kClassLimitTemperature, s.temperature_min, s.temperature_max);
  WriteLimit(limits, "LimitPressure", kClassLimitPressure, s.pressure_min, s.pressure_max);
  if (s.model) host.Information().CreateProperty(kInfoModelIndex).SetValueLong(*s.model, false, true);
  if (s.load_number_place) {
    host.Information().CreateProperty(kInfoLoadNumberPlace).SetValueLong(*s.load_number_place, false, true);
  }
}

// A value that is no text becomes "?", so a comparison of sent texts fails with a readable
// difference.
std::string TextOfSent(const VARIANT& value) {
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return "?";
  return kelo::text::FromUtf16(std::u16string_view(value.bstrVal, SysStringLen(value.bstrVal)));
}

// One parser on its own test host, with the device settings written in the constructor, before the
// first tick or byte can reach a state. The tests feed it bytes, move its clock, and read back the
// records, the link state and what was sent to the sealer.
class Sealer : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Sealer(CComPtr<IParser> parser, const Settings& settings) : CParserOnHost(parser, {}) {
    Write(Host(), settings);
  }

  // The report of record `index` (ANSI).
  std::string Report(std::size_t index) {
    CKeloStorage device = Host().Records().at(index).GetStorage(format::SectionClass(Section::Device));
    CKeloStream stream =
        device.GetStorage(format::SectionClass(Section::StreamData)).GetStream(format::SectionName(Section::StreamData));
    // The stream's size is in bytes and a UTF-16 unit takes two, hence the halving here and the
    // doubling in the read.
    std::u16string text(stream.GetSize() / 2, u'\0');
    // An empty report gives an empty string without a read.
    if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * 2), 0);
    return kelo::text::FromUtf16(text);
  }
  // The tests expect 1 for a batch that closed with every operation in order, and 2 for one with
  // an operation out of order or ended by silence.
  ULONG StageOf(std::size_t index) {
    CKeloStorage device = Host().Records().at(index).GetStorage(format::SectionClass(Section::Device));
    return format::Read(device.GetStorage(format::SectionClass(Section::ProcessData)), format::process_data::kStage);
  }
  // Everything sent since the host was made, not only what is new, so expected lists grow through
  // a test.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const auto& item : Host().Sent()) sent.push_back(TextOfSent(item.value));
    return sent;
  }
  HRESULT Request(LONG value) {
    CComVariant hint;
    hint.vt = VT_I4;
    hint.lVal = value;
    return Host().Parser()->Request(Host().Transport(), hint, CComVariant(), nullptr);
  }
  // The clock to that local time, days after the test's first day.
  void AdvanceTo(int days, int hour, int minute, bool tick = true) {
    // The days count from the date the clock shows now, not from an earlier start: at 23:59,
    // AdvanceTo(1, 0, 0) moves on by one minute, to the coming midnight. The target must not lie
    // before the present time, as the difference is cast to an unsigned number.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime then = COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), hour, minute, 0) +
                              COleDateTimeSpan(days, 0, 0, 0);
    // Dates are fractions of a day in a double, so the difference may come out a little under a
    // whole millisecond; adding 0.5 rounds it before the cast cuts it.
    Host().Clock().Advance(static_cast<ULONGLONG>((then - now).GetTotalSeconds() * 1000 + 0.5));
    // Without the tick no timeout runs, so the next token is the first to find that the time has
    // passed.
    if (tick) Host().Tick();
  }
};

// Rows of a report: lines that end a temperature cell.
int Rows(const std::string& report) {
  int rows = 0;
  // The literal is split because C is a hex digit and would otherwise belong to the escape. The
  // caption line has no degree sign and is not counted, while a row with "***" for its temperature
  // still has the unit and is.
  for (std::size_t at = report.find("\xB0" "C |"); at != std::string::npos; at = report.find("\xB0" "C |", at + 1)) {
    ++rows;
  }
  return rows;
}

// The index starts at 0 and the newline is left out. An index past the end gives an empty string,
// just as a blank line does, so a test for a blank line does not prove that the line is there.
std::string Line(const std::string& report, std::size_t index) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < index && from != std::string::npos; ++i) {
    from = report.find('\n', from);
    if (from != std::string::npos) ++from;
  }
  if (from == std::string::npos) return {};
  // In a last line without a newline the count becomes very large, and substr stops at the end of
  // the text.
  return report.substr(from, report.find('\n', from) - from);
}

// Reads the value from the text dump of a record. Type 8 is VT_BSTR, so a property of another type
// is not found and gives an empty string, as a missing one does.
std::string Information(const std::string& record, ULONG id) {
  const std::string key = "property " + std::to_string(id) + " vt 8 = ";
  const std::size_t at = record.find(key);
  return at == std::string::npos ? std::string() : record.substr(at + key.size(), record.find('\n', at) - at - key.size());
}

kelo::parsers::regex::testing::GoldenCase Golden(kelo::parsers::testing::ParserFactory factory, const char* name,
                                                  Settings settings, std::size_t records) {
  // One name picks both the fixture and the golden dump, so the two files must be named alike. The
  // settings are captured by value, since the function that writes them runs after this one has
  // returned.
  return {.factory = std::move(factory),
          .fixture = ReadFixture(kFolder + "fixtures/" + name + ".txt"),
          .golden_path = kFolder + "golden/" + name + ".dump",
          .records = records,
          .device = [settings](kelo::parsers::testing::CTestHost& host) { Write(host, settings); },
          .tick_ms = 0};
}

TEST(HawoBatch, TheClassesAnswerOptionsAndRefuseMissingStorages) {
  // The families are asked without a host or a device, so the answers cannot depend on settings.
  for (CComPtr<IParser> parser : {Make<HawoGenericFamily>(), Make<HawoDiyFamily>(), Make<HawoValiPakFamily>()}) {
    ASSERT_TRUE(parser);
    LONG options = 0;
    EXPECT_EQ(parser->get_Options(&options), S_OK);
    EXPECT_EQ(options, 1024);
    EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
    EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
  }
}

// Three blocks of one batch: in order, a temperature above its limit (the
// block ends in CR LF), and a block one line short.
TEST(HawoBatch, TheGenericBlocksGiveTheGoldenBatchHoweverTheyAreCut) {
  ExpectGoldenHoweverCut(Golden(Make<HawoGenericFamily>, "generic_batch",
                                {.per_record = 3, .temperature_min = 170, .temperature_max = 190,
                                 .pressure_min = 200, .pressure_max = 300},
                                1));
  // A second run reads the report line by line, where the golden dump only says that something
  // changed. It sets no pressure limits; the 250 of the full blocks lies within 200 to 300, so the
  // cells are those of the golden settings.
  Sealer sealer(Make<HawoGenericFamily>(), {.per_record = 3, .temperature_min = 170, .temperature_max = 190});
  sealer.Feed(ReadFixture(kFolder + "fixtures/generic_batch.txt"));
  ASSERT_EQ(sealer.Records(), 1u);
  const std::string report = sealer.Report(0);
  EXPECT_EQ(Line(report, 0), "Op\xE9rateur: D\xFCrer");
  EXPECT_EQ(Line(report, 1), "Date d'expiration: 12.2025");
  EXPECT_EQ(Line(report, 2), "") << "column mode: no load-number line";
  // Widths: the larger of caption and least width, or of value and least
  // width plus a blank and the unit ("\xB0" "C" is 2 bytes, "N/cm\xB2" 5).
  EXPECT_EQ(Line(report, 3), "Err |     Compt. |  Temp. |    Press. |  Dur\xE9" "e | Heure           ");
  // The six column widths add up to 50 and the five separators of three bytes to 15, so the
  // underline has 65 dashes.
  EXPECT_EQ(Line(report, 4), std::string(3 + 10 + 6 + 9 + 6 + 16 + 5 * 3, '-'));
  EXPECT_EQ(Line(report, 5), "    |        101 | 180 \xB0" "C | 250 N/cm\xB2 |  2.5 s | 01.06.2024 10:15");
  EXPECT_EQ(Line(report, 6), "*   |        102 | 195 \xB0" "C | 250 N/cm\xB2 |  2.5 s | 01.06.2024 10:16")
      << "195 is above the limit of 190";
  EXPECT_EQ(Line(report, 7), "*   |        *** | *** \xB0" "C | *** N/cm\xB2 |  *** s | ***             ")
      << "the short block: no values, out of order";
  EXPECT_EQ(sealer.StageOf(0), 2u) << "Annul\xE9: two operations were not in order";
  EXPECT_EQ(Information(sealer.Dump(), format::information::kDeviceId.id), "HW-0815");
}

TEST(HawoBatch, TheDiyLinesGiveTheGoldenBatchHoweverTheyAreCut) {
  const Settings settings = {.per_record = 2, .temperature_min = 170, .temperature_max = 190, .pressure_min = 200,
                             .pressure_max = 300};
  ExpectGoldenHoweverCut(Golden(Make<HawoDiyFamily>, "diy_batch", settings, 1));
  Sealer sealer(Make<HawoDiyFamily>(), settings);
  // The settings differ from the generic case only in the count, and both operations lie within
  // the limits, so nothing but the count ends this batch.
  sealer.Feed(ReadFixture(kFolder + "fixtures/diy_batch.txt"));
  ASSERT_EQ(sealer.Records(), 1u);
  const std::string report = sealer.Report(0);
  EXPECT_EQ(Line(report, 0), "Op\xE9rateur: Derur");
  EXPECT_EQ(Line(report, 1), "Date d'expiration: 12.2025");
  EXPECT_EQ(Line(report, 2), "No de charge: L42") << "the Diy class keeps the load number in the header";
  EXPECT_EQ(Line(report, 3), "");
  // The sealer sends a speed, so the speed column stands where the generic report has the
  // duration.
  EXPECT_EQ(Line(report, 4), "Err |     Compt. |  Temp. |    Press. |    Vitesse | Heure            | Texte");
  EXPECT_EQ(Line(report, 6), "    |        123 | 180 \xB0" "C | 250 N/cm\xB2 |   10 m/min | 01.06.2024 10:15 | OK");
  // Index 5, the underline, is passed over; the rows start at 6 because the header block has one
  // line more than the generic one.
  EXPECT_EQ(Line(report, 7), "    |        124 | 182 \xB0" "C | 255 N/cm\xB2 |   10 m/min | 01.06.2024 10:16 | OK");
  EXPECT_EQ(report.find("READY"), std::string::npos) << "unrecognised lines stay out of a Diy report";
  EXPECT_EQ(sealer.StageOf(0), 1u) << "every operation in order";
  EXPECT_EQ(Information(sealer.Dump(), format::information::kDeviceId.id), "4711");
}

TEST(HawoBatch, TheValiPak380LinesGiveTheGoldenBatchHoweverTheyAreCut) {
  const Settings settings = {.per_record = 2, .temperature_min = 110, .temperature_max = 190, .pressure_min = 0,
                             .pressure_max = 3};
  ExpectGoldenHoweverCut(Golden(Make<HawoValiPakFamily>, "valipak380_batch", settings, 1));
  Sealer sealer(Make<HawoValiPakFamily>(), settings);
  sealer.Feed(ReadFixture(kFolder + "fixtures/valipak380_batch.txt"));
  ASSERT_EQ(sealer.Records(), 1u);
  const std::string report = sealer.Report(0);
  // No expiry date and no load number appear, so the header block is one line and a blank one, and
  // the caption line moves up to index 2.
  EXPECT_EQ(Line(report, 0), "Op\xE9rateur: Derur");
  EXPECT_EQ(Line(report, 1), "");
  EXPECT_EQ(Line(report, 2), "Err |     Compt. |  Temp. | Press. |  Dur\xE9" "e | Heure           ");
  // The time has 14 characters in a column of 16, hence the two blanks at the end.
  EXPECT_EQ(Line(report, 4), "    |         17 | 185 \xB0" "C |  2.5 V |  1.2 s | 01.06.24 10:15  ")
      << "the pressure of the 380 as a number with one decimal";
  EXPECT_EQ(Line(report, 5), "    |         18 | 186 \xB0" "C |  2.4 V |  1.2 s | 01.06.24 10:16  ");
  EXPECT_EQ(sealer.StageOf(0), 1u);
}

// The EcoPak 650 and NanoPak 950 columns follow the values: a lot that
// comes later, or a counter longer than its column, starts the next record.
TEST(HawoBatch, TheDynamicColumnsOfTheEcoPakAndNanoPakStartNewRecords) {
  const std::string eco = ExpectGoldenHoweverCut(
      Golden(Make<HawoValiPakFamily>, "ecopak650_batch", {.per_record = 2, .model = kModelEcoPak650}, 2));
  const std::string nano = ExpectGoldenHoweverCut(
      Golden(Make<HawoValiPakFamily>, "nanopak950_batch", {.per_record = 2, .model = kModelNanoPak950}, 2));

  Sealer sealer(Make<HawoValiPakFamily>(), {.per_record = 2, .model = kModelEcoPak650});
  sealer.Feed(ReadFixture(kFolder + "fixtures/ecopak650_batch.txt"));
  // The first operation has no lot and the second has one. The layout changes after a single row,
  // and the second and third operations then fill the next record to its count of 2.
  ASSERT_EQ(sealer.Records(), 2u);
  EXPECT_EQ(Line(sealer.Report(0), 3),
            "Err |     Compt. |  Temp. | Press. |    Vitesse | Heure            | Pck. | Inf. | Ref. | Proc.")
      << "no lot in the first line: no lot column";
  EXPECT_EQ(Rows(sealer.Report(0)), 1) << "the lot of the second line needs a column";
  EXPECT_EQ(sealer.StageOf(0), 1u);
  EXPECT_EQ(Line(sealer.Report(1), 3),
            "Err |     Compt. |  Temp. | Press. |    Vitesse | Heure            | Pck. | Lot  | Inf. | Ref. | Proc.");
  // The lot column stands between the packaging columns, not at the end where the value turned up:
  // the order is that of the column list.
  EXPECT_EQ(Line(sealer.Report(1), 5),
            "    |         18 | 181 \xB0" "C |  101 N |   10 m/min | 01.06.2024 10:16 | P1   | LOT9 | I1   | R1   | X1   ");
  EXPECT_EQ(Line(sealer.Report(1), 6),
            "E7  |         19 | 182 \xB0" "C |  102 N |   10 m/min | 01.06.2024 10:17 | P1   | LOT9 | I1   | R1   | X1   ");
  // The error belongs to the third operation, so it decides the second record and leaves the first
  // one complete.
  EXPECT_EQ(sealer.StageOf(1), 2u) << "the error E7";

  Sealer nano_sealer(Make<HawoValiPakFamily>(), {.per_record = 2, .model = kModelNanoPak950});
  nano_sealer.Feed(ReadFixture(kFolder + "fixtures/nanopak950_batch.txt"));
  ASSERT_EQ(nano_sealer.Records(), 2u);
  EXPECT_EQ(Rows(nano_sealer.Report(0)), 1) << "the event line is no operation";
  EXPECT_EQ(Rows(nano_sealer.Report(1)), 2);
  // The counter has 11 digits and the column of the first record 10, so this row could not go
  // under the old caption line.
  EXPECT_NE(nano_sealer.Report(1).find("12345678901 |"), std::string::npos);
  EXPECT_NE(Line(nano_sealer.Report(0), 2).find("| Qnty |"), std::string::npos) << "a quantity of 3";
  EXPECT_EQ(Line(nano_sealer.Report(1), 2).find("Err |      Compt. |"), 0u) << "the new record's counter is wider";
}


// A generic block of nine lines.
std::string Block(const char* serial, const char* name = "Derur", const char* load = "L42") {
  // The lines are serial number, operator, load number, expiry date, counter, time, temperature,
  // pressure and duration. LF separates them and the CR ends the block. Counter and time are the
  // same in each block, and since neither is part of the identity, repeated blocks stay in one
  // batch.
  return std::string(serial) + "\n" + name + "\n" + load + "\n12.2025\n101\n01.06.2024 10:15\n180\n250\n2.5\r";
}

// Every rule that ends a batch, under the frozen clock (which starts at
// 08:00 of the test's day).
TEST(HawoBatch, EveryRuleThatEndsABatch) {
  const COleDateTime today = COleDateTime::GetCurrentTime();
  // Only the time of day matters: ClosingIsDue puts it on the date of its own check.
  const COleDateTime six_pm(today.GetYear(), today.GetMonth(), today.GetDay(), 18, 0, 0);
  struct Case {
    const char* name;
    Settings settings;
    std::function<void(Sealer&)> run;
    std::size_t records;  // records begun, the open one among them
    int rows;             // rows of the first
    bool recording;       // the last one still open
  } cases[] = {
      {"the count", {.per_record = 2}, [](Sealer& s) { s.Feed(Block("A") + Block("A") + Block("A")); }, 2, 2, true},
      {"no count", {}, [](Sealer& s) { s.Feed(Block("A") + Block("A") + Block("A")); }, 1, 3, true},
      {"a count of 0", {.per_record = 0}, [](Sealer& s) { s.Feed(Block("A") + Block("A")); }, 1, 2, true},
      {"another serial number", {}, [](Sealer& s) { s.Feed(Block("A") + Block("A") + Block("B")); }, 2, 2, true},
      {"another operator", {}, [](Sealer& s) { s.Feed(Block("A") + Block("A", "Anna")); }, 2, 1, true},
      {"another load number, in the column", {}, [](Sealer& s) { s.Feed(Block("A") + Block("A", "Derur", "L43")); },
       1, 2, true},
      {"another load number, in the header", {.load_number_place = kLoadNumberInHeader},
       [](Sealer& s) { s.Feed(Block("A") + Block("A", "Derur", "L43")); }, 2, 1, true},
      {"the closing time", {.closing = six_pm},
       [](Sealer& s) {
         // The clock moves before the block is fed, so the batch opens at 17:00, an hour ahead of
         // its closing time.
         s.AdvanceTo(0, 17, 0);
         s.Feed(Block("A"));
         s.AdvanceTo(0, 17, 59);
         EXPECT_EQ(s.LinkState(), kLinkRecording);
         // The tick falls exactly on the closing time, which already counts as reached.
         s.AdvanceTo(0, 18, 0);
       },
       1, 1, false},
      {"a batch begun after the closing time", {.closing = six_pm},
       [](Sealer& s) {
         // The batch opens ten minutes after the closing time, so that day's 18:00 lies before its
         // start. As a closing time is set, midnight does not end it either, and it stays open
         // until 18:00 on the next day.
         s.AdvanceTo(0, 18, 10);
         s.Feed(Block("A"));
         s.AdvanceTo(0, 23, 59);
         EXPECT_EQ(s.LinkState(), kLinkRecording) << "not closed that day";
         s.AdvanceTo(1, 18, 0);
       },
       1, 1, false},
      {"an operation after the closing time", {.closing = six_pm},
       [](Sealer& s) {
         s.AdvanceTo(0, 17, 0);
         s.Feed(Block("A"));
         // No tick here: a timeout would close the batch first. The second block itself must find
         // the time passed, close the first record and open the next, which then stays open
         // because it began after 18:00.
         s.AdvanceTo(0, 18, 1, false);
         s.Feed(Block("A"));
       },
       2, 1, true},
      {"the idle time", {.idle_minutes = 30},
       [](Sealer& s) {
         s.Feed(Block("A"));
         s.Wait(29 * 60 * 1000);
         EXPECT_EQ(s.LinkState(), kLinkRecording);
         // Brings the silence to exactly 30 minutes; the rule closes at the limit, not only beyond
         // it.
         s.Wait(60 * 1000);
       },
       1, 1, false},
      {"the request VT_I4 1",
       {},
       [](Sealer& s) {
         s.Feed(Block("A"));
         EXPECT_EQ(s.Request(2), S_OK);
         EXPECT_EQ(s.LinkState(), kLinkRecording) << "2 asks for nothing";
         EXPECT_EQ(s.Request(1), S_OK);
       },
       1, 1, false},
      {"the day's end without a closing time",
       {},
       [](Sealer& s) {
         s.Feed(Block("A"));
         s.AdvanceTo(0, 23, 59);
         EXPECT_EQ(s.LinkState(), kLinkRecording);
         // At midnight the default closing time of the new day, 00:00, lies after the batch's
         // start for the first time.
         s.AdvanceTo(1, 0, 0);
       },
       1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own parser, host and settings, so no open batch carries over into the
    // next case.
    Sealer sealer(Make<HawoGenericFamily>(), c.settings);
    c.run(sealer);
    // A wrong number of records ends the whole test here, because the lines below read record 0.
    ASSERT_EQ(sealer.Records(), c.records);
    EXPECT_EQ(Rows(sealer.Report(0)), c.rows);
    // The first record is closed when another follows it or when the last one is no longer open. A
    // single open record has no final stage to compare.
    if (c.records > 1 || !c.recording) {
      EXPECT_EQ(sealer.StageOf(0), 1u) << "closed complete: every operation was in order";
    }
    // After a close without a further operation the parser steps back to connected, not to
    // disconnected.
    EXPECT_EQ(sealer.LinkState(), c.recording ? kLinkRecording : kLinkConnected);
  }
}

TEST(HawoBatch, ARecordSerialNumberAndLoadNumberGoIntoTheDeviceInformation) {
  Sealer sealer(Make<HawoGenericFamily>(), {});
  // The load number goes from 7 to 9 in column mode, which keeps the batch open; only the serial
  // number B starts the second record.
  sealer.Feed(Block("A", "Derur", "7") + Block("A", "Derur", "9") + Block("B", "Derur", "9"));
  ASSERT_EQ(sealer.Records(), 2u);
  const std::string dump = kelo::parsers::testing::DumpStorage(sealer.Host().Records()[0]);
  EXPECT_EQ(Information(dump, format::information::kDeviceId.id), "A");
  // Type 19 is VT_UI4: the load number came as text and is kept as a number.
  EXPECT_NE(dump.find("property 12 vt 19 = 9\n"), std::string::npos) << "the last load number";
  // The second batch has no rule that would end it here, so the request closes it before its dump
  // is read.
  EXPECT_EQ(sealer.Request(1), S_OK);
  EXPECT_EQ(Information(sealer.Dump(), format::information::kDeviceId.id), "B");
}

std::vector<std::string> Texts(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

// The Diy dialogue as the transport sends it: the wake-up call while
// disconnected, the layout once per connection (and in the log), the
// request for data after silence, an answer that keeps the batch open, and
// a second silent period that ends it as cancelled.
TEST(HawoBatch, TheDiyDialogueAsTheTransportSendsIt) {
  // Made as the concrete class rather than through Make, because the log is reached through
  // GetParser, which the test calls on the object itself.
  CComPtr<shell::ParserObject<HawoDiyFamily>> object = MakeComObject<shell::ParserObject<HawoDiyFamily>>();
  ASSERT_TRUE(object);
  std::vector<std::string> log;
  // The sink is set before the first byte, so the single layout line cannot be missed.
  object->GetParser().GetLog().SetSink([&log](const std::string& line) { log.push_back(line); });
  CComPtr<IParser> parser;
  object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
  Sealer sealer(parser, {.per_record = 0});
  const std::string line = "T=180\xB0" "C,F=250N,12.2025,L42,Derur,[4711],01.06.2024 10:15,v=10m/min,123,OK\r\n";
  const char* layout = "WF312 1,2,4,5,6,12,13,14,15,10,1\r\nAF312\r\n";
  const char* ask = "RF51\r\n";

  sealer.Wait(1);  // the first tick enters the state
  // One millisecond over the timeout of 1000, so each wait brings exactly one wake-up call.
  sealer.Wait(1001);
  sealer.Wait(1001);
  EXPECT_EQ(sealer.Sent(), Texts({"*", "*"}));
  // This one line connects the parser, makes it send the layout and opens the batch with its own
  // operation, which is why three fed lines give three rows below.
  sealer.Feed(line);
  EXPECT_EQ(sealer.LinkState(), kLinkRecording);
  sealer.Feed(line);
  EXPECT_EQ(sealer.Sent(), Texts({"*", "*", layout})) << "the layout once";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("WF312 1,2,4,5,6,12,13,14,15,10,1"), std::string::npos);
  // The first silent period of the recording state: the request goes out and is counted, and the
  // batch stays open.
  sealer.Wait(3001);
  EXPECT_EQ(sealer.Sent().back(), ask);
  // An answer in the second silent period keeps the batch open.
  sealer.Feed("READY\r\n");
  // READY has set the count back to 0, so this silence asks again instead of ending the batch.
  sealer.Wait(3001);
  EXPECT_EQ(sealer.LinkState(), kLinkRecording);
  EXPECT_EQ(sealer.Sent().back(), ask) << "asked again after the answer";
  sealer.Feed(line);
  sealer.Wait(3001);
  EXPECT_EQ(sealer.LinkState(), kLinkRecording) << "one silent period";
  // No line came after the last request, so the state finds it still counted and leaves without
  // closing the batch. The record ends as cancelled although each of its operations was in order.
  sealer.Wait(3001);
  EXPECT_EQ(sealer.LinkState(), kLinkConnected) << "two silent periods end the batch";
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_EQ(Rows(sealer.Report(0)), 3) << "every operation kept";
  EXPECT_EQ(sealer.StageOf(0), 2u) << "Annul\xe9";
  EXPECT_EQ(log.size(), 1u);
  // The connected state counts its own requests from 0: the first wait asks and the second
  // disconnects.
  sealer.Wait(3001);
  sealer.Wait(3001);
  EXPECT_EQ(sealer.LinkState(), kLinkDisconnected) << "connected and silent twice";
  sealer.Wait(1001);
  // Of the four requests three come from the recording state and one from the connected state. The
  // last call is the wake-up of the new disconnected state.
  EXPECT_EQ(sealer.Sent(), Texts({"*", "*", layout, ask, ask, ask, ask, "*"}));
  // An answer in the second silent period keeps the connection.
  sealer.Feed("READY\r\n");
  sealer.Wait(3001);
  // Resets the count between two silent periods; without it the next wait would disconnect.
  sealer.Feed("READY\r\n");
  sealer.Wait(3001);
  EXPECT_EQ(sealer.LinkState(), kLinkConnected);
}

TEST(HawoBatch, OnlyTheNanoPakIsCalledWhileDisconnected) {
  for (LONG model : {kModelNanoPak950, kModelValiPak380, kModelEcoPak650}) {
    SCOPED_TRACE(model);
    Sealer sealer(Make<HawoValiPakFamily>(), {.model = model});
    // The first tick only enters the state, so the two waits after it give two calls and not
    // three.
    sealer.Wait(1);
    sealer.Wait(1001);
    sealer.Wait(1001);
    EXPECT_EQ(sealer.Sent(), model == kModelNanoPak950 ? Texts({"*\r\n", "*\r\n"}) : Texts({}));
  }
}

// The ValiPak 480 keeps the load number where the device says: a column
// at least as wide as its caption, or (information 4096 = 1) the header.
TEST(HawoBatch, TheValiPak480KeepsTheLoadNumberWhereTheDeviceSays) {
  // Empty fields stand for values the sealer did not give, the expiry date among them, so the
  // header block holds the operator and, in the second part, the load number.
  const std::string line = "OK;01.06.2024 10:15;180;350;1.5;ANNA;;L7;;;12;SN9\n";
  // With a count of 1 the single operation closes its record at once, and the report can be read
  // without a further step.
  Sealer column(Make<HawoValiPakFamily>(), {.per_record = 1, .model = kModelValiPak480});
  column.Feed(line);
  ASSERT_EQ(column.Records(), 1u);
  EXPECT_EQ(Line(column.Report(0), 2),
            "Err  |     Compt. |  Temp. | Press. |  Dur\xE9" "e | Heure              | No de charge: ");
  // L7 is padded to the 14 bytes of the caption, the wider of the two.
  EXPECT_EQ(Line(column.Report(0), 4),
            "     |         12 | 180 \xB0" "C |  350 N |  1.5 s | 01.06.2024 10:15   | L7            ");
  Sealer header(Make<HawoValiPakFamily>(),
                {.per_record = 1, .model = kModelValiPak480, .load_number_place = kLoadNumberInHeader});
  header.Feed(line);
  ASSERT_EQ(header.Records(), 1u);
  EXPECT_EQ(Line(header.Report(0), 1), "No de charge: L7");
  // The separator in front tells a column caption from the header line, which begins with the same
  // words and must be there.
  EXPECT_EQ(header.Report(0).find("| No de charge"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::hawo
