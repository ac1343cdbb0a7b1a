// The ByteBus records: each command's fields at their offsets in both
// lengths that change them, the samples' scaling, the result and error
// codes, the cutter's waits and drops (head lengths 0 to 6 included), the
// counts a block cannot hold, and the report line table in the devices'
// languages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "parsers/framework/parser_limits.h"
#include "parsers/tuttnauer_bytebus/parse_data_tuttnauer.h"
#include "parsers/tuttnauer_bytebus/report_line_table.h"
#include "parsers/tuttnauer_bytebus/tests/bytebus_records.h"
#include "parsers/tuttnauer_bytebus/token_tuttnauer.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::tuttnauer::testing;

// Gives the readers what follows the six head bytes, so offset 0 of the block is the command. The
// record must be at least as long as the head, as the subtraction is unsigned.
CDataBlock BlockOf(const std::string& record) {
  return CDataBlock(reinterpret_cast<const BYTE*>(record.data()) + kHeadLength,
                    static_cast<unsigned>(record.size() - kHeadLength));
}

// at() throws when the sensor is missing from the sample, so an absent value cannot pass for 0.
LONG SampleAt(const CSensorsValueMap& sample, const char* key) {
  return static_cast<LONG>(sample.Items().at(key));
}

// A fixed, zero-filled form, so that dates can be compared with plain literals and a failure shows
// the date in full.
std::string Day(const COleDateTime& date) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                date.GetHour(), date.GetMinute(), date.GetSecond());
  return text;
}

// The serial number's ten bytes move everything after the program. Without it the dates stand at
// 21 and 28, the result at 35, the counter at 38 and the error at 44; with it each stands ten
// bytes further on.
TEST(TuttnauerRecords, TheLogSummaryNamesTheDeviceFrom55BytesOn) {
  const When start{2021, 3, 30, 8, 0, 0}, end{2021, 3, 30, 8, 45, 10};
  const std::string without = "\x81" + Text("121C", 20) + Date(start) + Date(end) + std::string(1, '\x01') +
                              std::string(2, '\0') + Long(4650) + std::string(2, '\0') + std::string(1, '\x29');
  const std::string with = "\x81" + Text("121C", 20) + Text("TT-3870", 10) + Date(start) + Date(end) +
                           std::string(1, '\x02') + std::string(2, '\0') + Long(4651) + std::string(2, '\0') +
                           std::string(1, '\xFF');
  // The fields take 45 bytes; zeros fill the block to 54, the longest that is still read without a
  // serial number. This pins the boundary from below, as the 55 bytes of the other form do from
  // above.
  const LogInfo short_form = ReadLogInfo(BlockOf(Record(without + std::string(54 - without.size(), '\0'))));
  const LogInfo long_form = ReadLogInfo(BlockOf(Record(with)));
  ASSERT_EQ(with.size(), 55u);
  EXPECT_FALSE(short_form.serial);
  EXPECT_EQ(Day(short_form.start.value), "2021-03-30 08:00:00") << "start at 21 without the serial";
  EXPECT_EQ(Day(short_form.end.value), "2021-03-30 08:45:10");
  EXPECT_EQ(short_form.counter, 4650u);
  EXPECT_TRUE(short_form.result.succeeded);
  EXPECT_EQ(short_form.error, "Essai d'\xE9tanch\xE9it\xE9 non satisfaisant") << "error 41";
  EXPECT_EQ(long_form.serial, "TT-3870");
  EXPECT_EQ(Day(long_form.start.value), "2021-03-30 08:00:00") << "start at 31 after the serial";
  EXPECT_EQ(long_form.counter, 4651u);
  EXPECT_FALSE(long_form.result.succeeded);
  EXPECT_FALSE(long_form.error) << "0xFF is no error";
  EXPECT_FALSE(long_form.start.from_clock);
}

// The two records differ by one byte in length, 46 against 45, which alone decides where the
// fields are read.
TEST(TuttnauerRecords, TheStartRecordIsReadInItsLongFormFrom46BytesOn) {
  // The mark has two different bytes, so reading them in the wrong order would give 0x0201 and
  // fail.
  const std::string long_record = StartLong("TT-3870", 0x0102, "134C", {2021, 4, 3, 10, 15, 0}, 4711);
  ASSERT_EQ(long_record.size() - kHeadLength, 46u);
  const StartInfo long_form = ReadStartInfo(BlockOf(long_record));
  EXPECT_EQ(long_form.serial, "TT-3870");
  EXPECT_EQ(long_form.mark, 0x0102u);
  EXPECT_EQ(long_form.program, "134C");
  EXPECT_EQ(Day(long_form.start.value), "2021-04-03 10:15:00");
  EXPECT_EQ(long_form.counter, 4711u);

  const std::string short_record = StartShort("121C", {2021, 4, 3, 9, 0, 0}, 17);
  ASSERT_EQ(short_record.size() - kHeadLength, 45u);
  const StartInfo short_form = ReadStartInfo(BlockOf(short_record));
  EXPECT_FALSE(short_form.serial);
  // The short form has no place for a mark. It reads as 0, so a cycle started this way does not
  // wait for a report.
  EXPECT_EQ(short_form.mark, 0u);
  EXPECT_EQ(short_form.program, "121C");
  EXPECT_EQ(Day(short_form.start.value), "2021-04-03 09:00:00");
  EXPECT_EQ(short_form.counter, 17u);
}

TEST(TuttnauerRecords, SamplesAreTruncatedTowardZeroAndTheTemperatureKeepsTenths) {
  // The samples begin at offset 4, after the command, the two count bytes and the one gap byte
  // that Realtime writes.
  const Samples samples =
      ReadSamples(BlockOf(Realtime({{2050.0f, -1.7f, 12.34f}, {-0.5f, 3.99f, -12.34f}})), 4, nullptr);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(SampleAt(samples[0], kSensorPressure), 2050);
  EXPECT_EQ(SampleAt(samples[0], kSensorSecond), -1);
  // Scaled before it is cut: 12.34 becomes 123.4 and then 123. The negative value ends at -123,
  // where rounding down would give -124.
  EXPECT_EQ(SampleAt(samples[0], kSensorTemperature), 123);
  // -0.5 becomes 0, not -1, which tells truncation from rounding down.
  EXPECT_EQ(SampleAt(samples[1], kSensorPressure), 0);
  EXPECT_EQ(SampleAt(samples[1], kSensorSecond), 3);
  EXPECT_EQ(SampleAt(samples[1], kSensorTemperature), -123);
}

// Codes 9 and 255 have no text of their own and are shown by number, as failures. Code 7 shares
// the text of code 2.
TEST(TuttnauerRecords, ResultAndErrorCodesGiveTheirTexts) {
  struct Case {
    unsigned code;
    bool succeeded;
    const char* text;
  } results[] = {{0, false, "EN SERVICE"},         {1, true, "PROCESSUS OK"},     {2, false, "ECHEC PROCESSUS"},
                 {3, true, "VIDE OK"},             {4, false, "VIDE NON OK"},      {5, true, "PROGRAMME TEST OK"},
                 {6, false, "ECHEC PROGRAMME TEST"}, {7, false, "ECHEC PROCESSUS"}, {9, false, "R\xE9sultat: 9"},
                 {255, false, "R\xE9sultat: 255"}};
  for (const Case& c : results) {
    EXPECT_EQ(ResultOf(c.code).succeeded, c.succeeded) << c.code;
    EXPECT_EQ(ResultOf(c.code).text, c.text) << c.code;
  }
  EXPECT_EQ(ErrorTextOf(0), "La tension d'alimentation est trop faible");
  EXPECT_EQ(ErrorTextOf(27), "Pression de la phase 2 non atteinte");
  EXPECT_EQ(ErrorTextOf(41), "Essai d'\xE9tanch\xE9it\xE9 non satisfaisant");
  // 41 is the last code tried here that has a text; 42 falls back to the number and is still an
  // error. The code kNoError must give no text at all, or cycles that went well would carry an
  // error line.
  EXPECT_EQ(ErrorTextOf(42), "Erreur: 42");
  EXPECT_EQ(ErrorTextOf(254), "Erreur: 254");
  EXPECT_FALSE(ErrorTextOf(kNoError));
}

TEST(TuttnauerRecords, ADateThatIsNoneIsTheClocksAndMarked) {
  // Each bad case spoils one thing: the year, the month, the hour, or the length. The cut block
  // holds the command and 11:02:30 but no day, so no date can be built from it.
  struct Case {
    const char* name;
    std::string stop;
    bool from_clock;
  } cases[] = {
      {"a date", Stop({2021, 4, 3, 11, 2, 30}, 1, 0xFF), false},
      {"year 0", Stop({0, 4, 3, 11, 2, 30}, 1, 0xFF), true},
      {"month 13", Stop({2021, 13, 3, 11, 2, 30}, 1, 0xFF), true},
      {"hour 24", Stop({2021, 4, 3, 24, 0, 0}, 1, 0xFF), true},
      {"cut inside the date", Record(std::string("\x72\x0B\x02\x1E", 4)), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadStopInfo(BlockOf(c.stop)).end.from_clock, c.from_clock) << c.name;
}

// What one stream gave: the token kinds in order, the bytes still waiting in the buffer, the log
// lines, and the number of samples in each real-time token.
struct Cut {
  std::vector<int> kinds;
  unsigned left = 0;
  std::vector<std::string> log;
  std::vector<std::size_t> sample_counts;
};

Cut CutAll(const std::string& stream) {
  Cut cut;
  // Declared before the parse data, which holds a pointer to it, so that it is destroyed after it.
  // The sink in turn writes into cut, which outlives both.
  CParserLog log;
  log.SetSink([&cut](const std::string& line) { cut.log.push_back(line); });
  CManagedObjectPtr<CParseDataTuttnauer> data = MakeManaged<CParseDataTuttnauer>();
  data->SetLog(&log);
  data->Append(reinterpret_cast<const BYTE*>(stream.data()), static_cast<unsigned>(stream.size()));
  // The bound makes a cutter that gives tokens without end fail the comparison of kinds, where an
  // open loop would hang the test.
  for (int calls = 0; calls < 1000; ++calls) {
    CTokenPtr token = data->NextToken(nullptr);
    if (!token) break;
    cut.kinds.push_back(token->GetKind());
    if (token->GetKind() == kKindRealtimeSamples) {
      cut.sample_counts.push_back(static_cast<const CTokenTuttnauerRealtime&>(*token).Get().size());
    }
  }
  cut.left = data->GetLength();
  return cut;
}

// The same head as Record writes, but with a free length, so that it can be smaller than the head
// itself.
std::string HeadOfLength(unsigned length) {
  return std::string{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), 1, 1};
}

// However a head's length lies, the cutter never loops, waits only for the
// record a head begins, and finds the next record.
TEST(TuttnauerRecords, TheCutterTakesWholeRecordsAndDropsWhatBeginsNone) {
  // 22 bytes: the head, four bytes up to the samples, and one sample of twelve. The waiting cases
  // cut this record after 3 and after 12 bytes.
  const std::string good = Realtime({{1.0f, 2.0f, 3.0f}});
  // left tells waiting from dropping. Of 11 ED the first byte is dropped, while the ED may be the
  // start of a mark and stays; nine bytes of 11 can begin nothing and all go. The records of the
  // last case hold a command without fields, so each reader must also give a token for a block
  // that ends after its first byte.
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"two records in one call", LinkStart() + good, {kKindLinkStart, kKindRealtimeSamples}, 0},
      {"stray bytes 01 02 before a record", std::string("\x01\x02", 2) + good, {kKindRealtimeSamples}, 0},
      {"a buffer without a head is cleared", std::string(9, '\x11'), {}, 0},
      {"a last ED waits", std::string("\x11\xED", 2), {}, 1},
      {"a bare mark waits for its length", good.substr(0, 3), {}, 3},
      {"a cut record waits", good.substr(0, 12), {}, 12},
      {"length 0", HeadOfLength(0) + good, {kKindRealtimeSamples}, 0},
      {"length 1", HeadOfLength(1) + good, {kKindRealtimeSamples}, 0},
      {"length 2", HeadOfLength(2) + good, {kKindRealtimeSamples}, 0},
      {"length 3", HeadOfLength(3) + good, {kKindRealtimeSamples}, 0},
      {"length 4", HeadOfLength(4) + good, {kKindRealtimeSamples}, 0},
      {"length 5", HeadOfLength(5) + good, {kKindRealtimeSamples}, 0},
      {"length 6, a head alone", HeadOfLength(6) + good, {kKindRealtimeSamples}, 0},
      {"length 7, a command alone", Record("\x83"), {kKindLogRead}, 0},
      {"an unknown command", Record("\x99\x01") + good, {kKindRealtimeSamples}, 0},
      {"every command", Record("\x70") + Record("\x81") + Record("\x82") + Record("\x83") + Record("\x71") +
                            Record("\x72") + Record("\x73") + Record("\x74"),
       {kKindLinkStart, kKindLogInfo, kKindLogSamples, kKindLogRead, kKindStartInfo, kKindStopInfo,
        kKindRealtimeSamples, kKindPrinterReport},
       0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
  // The kinds above cannot show whether a dropped record was reported, so the log is checked
  // separately.
  EXPECT_FALSE(CutAll(HeadOfLength(3) + good).log.empty()) << "a record shorter than its head is logged";
  EXPECT_FALSE(CutAll(Record("\x99") + good).log.empty()) << "an unknown command is logged";
}

TEST(TuttnauerRecords, CountsBeyondTheBlockTakeWhatItHoldsAndAreLogged) {
  // The first record states 65535 samples and holds one. The second states 0 and holds none, so it
  // must give an empty token and add nothing to the log.
  const Cut samples = CutAll(SampleRecord('\x73', {{1.0f, 2.0f, 3.0f}}, 1, 0xFFFF) + Realtime({}));
  EXPECT_EQ(samples.sample_counts, (std::vector<std::size_t>{1, 0}));
  ASSERT_EQ(samples.log.size(), 1u);
  EXPECT_NE(samples.log[0].find("65535"), std::string::npos) << samples.log[0];

  CReportLineTable table;
  std::string report = Report({"Program: 134", "Batch number: 7"}, 2);
  // After six head bytes and the command, the line count is the word at 7 and 8. The two lines' 90
  // bytes stay as they were.
  report[7] = '\0';
  report[8] = '\x7F';  // states 0x7F lines, holds two
  const PrinterReport read = ReadPrinterReport(BlockOf(report), table, nullptr);
  EXPECT_EQ(read.lines_here, 0x7Fu);
  // The recording state sums lines_read, so a count that is too high cannot complete a report
  // before its lines have come.
  EXPECT_EQ(read.lines_read, 2u);
  EXPECT_EQ(read.values.batch, 7u);
  // The lines are joined by a line feed, without their filling zeros and with none after the last.
  EXPECT_EQ(read.text, "Program: 134\nBatch number: 7");
}

TEST(TuttnauerRecords, EveryRowOfTheLineTableCompilesInTheAnsiPage) {
  const CReportLineTable table;
  // A row that does not compile is left out silently, and its label would then go unrecognised.
  // This check makes such a row visible.
  EXPECT_EQ(table.Rejected(), std::vector<std::string>{});
  // As many rows as Field has values; a new row needs this number changed.
  EXPECT_EQ(CReportLineTable::Rows().size(), 8u);
}

// Lines as the device prints them, in its OEM page (850), converted as the
// record reader converts them.
std::string FromDevice(const std::string& utf8) {
  // The same letter has another byte in each page: é is 82 in page 850 and E9 in the Western ANSI
  // page, so a line passed on unconverted would miss its row.
  return kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(utf8), kelo::text::kCodePageOem850);
}

// Builds the block without a record head, since the reader starts at the command. The table is new
// for each call, so its memory of an error line does not pass from one case to the next.
ReportValues Read(const std::vector<std::string>& utf8_lines) {
  std::string block = "\x74" + Word(static_cast<unsigned>(utf8_lines.size())) + std::string(1, '\0');
  // Converted before it is filled up, so the 45 bytes are counted in the device's page, where an
  // accented letter takes one byte.
  for (const std::string& line : utf8_lines) block += Text(FromDevice(line), 45);
  CReportLineTable table;
  return ReadPrinterReport(CDataBlock(reinterpret_cast<const BYTE*>(block.data()), static_cast<unsigned>(block.size())),
                           table, nullptr)
      .values;
}

TEST(TuttnauerRecords, TheLineTableReadsTheLabelledLinesInEachLanguage) {
  // Seconds may be missing and then read as 0, and a space may stand before the colon. The last
  // two give nothing: one has the label but no date, the other only begins like a label.
  struct Case {
    const char* line;
    const char* start;  // "" when the line gives no start
  } starts[] = {
      {"Start: 03/04/2021 10:15:00", "2021-04-03 10:15:00"},   {"Anfang: 03/04/2021 10:15:00", "2021-04-03 10:15:00"},
      {"D\u00e9but: 03/04/2021 10:15:00", "2021-04-03 10:15:00"}, {"Inizio : 03/04/2021 10:15", "2021-04-03 10:15:00"},
      {"In\u00edcio: 03/04/2021 10:15:00", "2021-04-03 10:15:00"}, {"Aloitus: 03/04/2021 10:15:00", "2021-04-03 10:15:00"},
      {"Start: no date", ""},                                   {"Starting: 03/04/2021 10:15:00", ""},
  };
  for (const Case& c : starts) {
    const ReportValues values = Read({c.line});
    EXPECT_EQ(values.start ? Day(*values.start) : "", c.start) << c.line;
  }
  // Leading spaces are allowed before the label. F12 is taken as an error code, while the bare
  // number 12 leaves the error empty.
  struct Error {
    const char* line;
    const char* error;  // "" when the line is no error line
  } errors[] = {
      {"  Error code: F12 door", "F12 door"}, {"Fehlercode: F12 door", "F12 door"},
      {"Code anom.: F12 door", "F12 door"},   {"C\u00f3digo erro: F12 door", "F12 door"},
      {"C\u00f3d.anom.: F12 door", "F12 door"}, {"Virhekoodi: F12 door", "F12 door"},
      {"Error code: 12", ""},
  };
  for (const Error& c : errors) {
    const ReportValues values = Read({c.line});
    EXPECT_EQ(values.error.value_or(""), c.error) << c.line;
    if (*c.error != '\0') {
      // An empty optional is not equal to false, so this also proves that the error line set the
      // value.
      EXPECT_EQ(values.succeeded, false) << c.line;
    }
  }
}

// One report that goes well, one with an error, and one with no error line, to show what each line
// does to the values that came before it.
TEST(TuttnauerRecords, TheLineTableKeepsTheLastLabelledValues) {
  const ReportValues serial = Read({"Serial number : 20-0815", "Num\u00e9ro de charge: 126",
                                    "Programme: 134 Instruments", "Fin: 03/04/2021 11:02:30", "R\u00e9sultat: OK"});
  EXPECT_EQ(serial.serial, "20-0815");
  // The serial number sets this, and no error line follows to take it back.
  EXPECT_EQ(serial.succeeded, true);
  EXPECT_EQ(serial.batch, 126u);
  EXPECT_EQ(serial.program, "134 Instruments");
  ASSERT_TRUE(serial.end);
  EXPECT_EQ(Day(*serial.end), "2021-04-03 11:02:30");
  EXPECT_EQ(serial.result, "OK");
  // The label is recognised, but the value must convert as a whole; the leading 12 is not kept.
  EXPECT_FALSE(Read({"Batch number: 12a"}).batch) << "not a number";

  // The serial number sets success and the error line after it clears it, so the order of the
  // lines matters.
  const ReportValues error = Read({"N\u00b0 s\u00e9rie: 20-0815", "Error code: F3", "  heater  ", "", std::string(39, '=')});
  EXPECT_EQ(error.serial, "20-0815");
  EXPECT_EQ(error.succeeded, false) << "the error line came last";
  EXPECT_EQ(error.error, "F3");
  // The continuation is trimmed and kept apart from the error, because TakeReport appends it to
  // the fault text instead of replacing that text.
  EXPECT_EQ(error.error_more, "heater") << "the empty line and the rule continue nothing";
  // The same heater line as above, but after a rule and with no error line. It is then plain
  // report text and must not become a fault.
  const ReportValues rule = Read({std::string(39, '='), "  heater  "});
  EXPECT_FALSE(rule.error_more) << "no error line before";
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer
