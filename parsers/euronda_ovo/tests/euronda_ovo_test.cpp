// The Euronda Ovo parser: the code tables, the information fields, each
// kind of line through the assembly (file line, data row, header, other
// line), the table selector of the device, and two files against their
// golden records however the bytes are cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/euronda_ovo/euronda_ovo_family.h"
#include "parsers/euronda_ovo/information_field.h"
#include "parsers/euronda_ovo/ovo_codes.h"
#include "parsers/euronda_ovo/ovo_sensors.h"
#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/euronda_ovo/token_assembly_euronda_ovo.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/telegram_data/module_text.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"

namespace kelo::parsers::ovo {

using kelo::corelib::CKeloStorage;

namespace {

using kelo::parsers::regex::testing::Describe;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::telegram::ModuleText;

// KELO_SOURCE_DIR has to expand to a string literal, because it is joined with the literal after
// it at compile time. The fixture and golden paths are appended directly, so the trailing slash
// must stay.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/euronda_ovo/tests/";

// Runs one line through the assembly and drains it: HandleLine returns the first token, PopToken
// the following ones until it returns null. The tokens stand in the order they were produced,
// which the tests below rely on when they index them. State such as an open cycle stays in the
// assembly between calls.
Tokens Feed(CTokenAssemblyEurondaOvo& assembly, const std::string& line) {
  Tokens out;
  for (CTokenPtr token = assembly.HandleLine(line.data(), static_cast<unsigned>(line.size())); token;
       token = assembly.PopToken()) {
    out.push_back(Describe(token.Get()));
  }
  return out;
}

std::string Joined(const Tokens& tokens) {
  // The brackets keep token borders visible, so [a][b] differs from [a b]. A part without
  // brackets, searched by Has, can therefore match only inside one token and not across two.
  std::string out;
  for (const std::string& token : tokens) out += "[" + token + "]";
  return out;
}

bool Has(const Tokens& tokens, const std::string& part) { return Joined(tokens).find(part) != std::string::npos; }

// A header line as the columns lay it out: 91 bytes, then the operator.
std::string Header(const std::string& start, const std::string& end, const std::string& result,
                   const std::string& alarm, const std::string& device = "SN-OVO-4711") {
  // resize both fills with blanks and cuts, so each cell keeps its width whatever a test passes. A
  // missing date becomes 14 blanks and the columns after it do not move.
  auto padded = [](std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  };
  // The widths add up as 9 + 20 + 3 + 8 + 14 + 14 + 4 + 4 + 10 + 2 + 3 = 91. Counted from 0, the
  // device stands at 9, the start at 40, the end at 54, the result at 72 and the alarm at 86. A
  // changed width shifts all the cells behind it.
  std::string line = padded("OVO-B", 9) + padded(device, 20) + " 01" + "00000000" + padded(start, 14) +
                     padded(end, 14) + "0000" + padded(result, 4) + "0000000000" + padded(alarm, 2) + "000";
  EXPECT_EQ(line.size(), CTokenAssemblyEurondaOvo::kShortestHeader);
  return line;
}

// Samples are 32 bits wide; a negative one is its two's complement.
std::string Sample(unsigned sensor, long value) {
  // The value is the scaled one, not the cell's text. For example -10 is written as 4294967286,
  // which is 2^32 - 10.
  return std::string(kSensors[sensor].identifier) + "=" + std::to_string(static_cast<std::uint32_t>(value));
}

TEST(EurondaOvoCodes, PhasesProgramsAndResultsGiveTheirTexts) {
  const struct {
    const char* cell;
    long selector;
    const char* text;
  } phases[] = {
      {"4d", 0, "Cooling condensation"},
      {"4d", kPhaseTableB, "Second pressure rise p2"},
      {"  2b ", 0, "Water fill"},
      {"10A and more", 0, "Sterilizzation"},
      {"01Z", 0, "Inconnu (01Z)"},
      {"01Z", kPhaseTableB, "Wait start vacuum test"},
      {"ZZZ", 0, "Inconnu (ZZZ)"},
      {"", 0, "Inconnu (0)"},
      {"4d", 7, "Cooling condensation"},
  };
  // The code is read from the start of the cell: blanks around it do not matter, and neither does
  // text behind it, so "10A and more" is still 10A. The selector decides between two meanings of
  // one code, as 4d shows; 7 selects no table of its own and gives the same text as 0. An unknown
  // code is shown in the text, an empty cell as 0.
  for (const auto& p : phases) EXPECT_EQ(PhaseText(p.cell, p.selector), p.text) << p.cell << " " << p.selector;

  const struct {
    const char* number;
    const char* text;
  } programs[] = {
      {"38", "121 BNG"}, {"5", "Unknown - 5"}, {"text", "B134"}, {"", "B134"}, {"11", "HELIX TEST"},
      {"30", "INNESCO WP "}, {"39", "Unknown - 39"}, {"99999999999999999999999", "Unknown - 18446744073709551615"},
  };
  // A cell without a number counts as program 0, so "text" and "" give B134. A number too large
  // for 64 bits stops at 18446744073709551615 instead of wrapping round to a small number that
  // might name a real program.
  for (const auto& p : programs) EXPECT_EQ(ProgramText(p.number), p.text) << p.number;

  const struct {
    const char* cell;
    const char* text;
    bool succeeded;
  } results[] = {
      {"6", "Manual Stop - Sterile Load - Load for immediate use", true},
      {"5", "Stop - ERROR - NOT STERILE LOAD", false},
      {"9", "Unknown - 9", false},
      {"1   ", "Cycle complete. Sterile load", true},
      {"3", "Test complete - Leakage rate OK [Vacuum test]", true},
      {"7", "Manual Stop", false},
      // A cell's text is an argument of the format, never a format.
      {"%s%n", "Unknown - %s%n", false},
  };
  // Success belongs to the code and does not follow from the wording: 6 and 7 are both manual
  // stops, but only 6 counts as succeeded. An unknown code is never a success. The blanks that
  // fill the column, as in "1   ", are ignored.
  for (const auto& r : results) {
    const Result result = ResultOf(r.cell);
    EXPECT_EQ(result.text, r.text) << r.cell;
    EXPECT_EQ(result.succeeded, r.succeeded) << r.cell;
  }
}

TEST(EurondaOvoCodes, InformationFieldsGiveTheirLines) {
  const struct {
    const char* field;
    unsigned label;  // 0: no line
    const char* value;
  } cases[] = {
      {"_C19 0", kIdsLabelCovid, "disabled"},
      {"_C19 15", kIdsLabelCovid, "active for 15 minutes"},
      {"_DYN", kIdsLabelDynamic, "Unknown"},
      {"_DYN1", kIdsLabelDynamic, "on"},
      {"_dyn 0", kIdsLabelDynamic, "off"},
      {"_DYN7", kIdsLabelDynamic, "Unknown"},
      {"_M4 1-Pump", kIdsLabelTanks, "Pump (on)"},
      {"_M4 0-Pump", kIdsLabelTanks, "Pump (off)"},
      {"_M4 Pump", kIdsLabelTanks, "Pump"},
      {"_H2O-A5c", kIdsLabelWater, "Aquafilter, 5, on"},
      {"_H2O-Bx", kIdsLabelWater, "Aquabox, off"},
      {"_H2O-C12", kIdsLabelWater, "Conductimeter, 12"},
      {"_H2O-Z9c", kIdsLabelWater, "Z9, on"},
      {"_H2O12c", kIdsLabelWater, "H2O12, on"},
      {"_H2O12x", kIdsLabelWater, "H2O12, off"},
      {"_OPEMario", kIdsLabelOperator, "Mario"},
      {" _OPE - Mario _ ", kIdsLabelOperator, "Mario"},
      {"_LAB0", 0, ""},
      {"_LAB12", kIdsLabelLabels, "12"},
      {"_EXP30", kIdsLabelExpiration, "30"},
      {"_M3d 2024-01-02", kIdsLabelMaintenanceDate, "2024-01-02"},
      {"_M3 400", kIdsLabelMaintenance, "400"},
      {"_MPH3", 0, ""},
      {"_SS 4", 0, ""},
      {"_SS1 1.2", kIdsLabelBoardPower, "1.2"},
      {"_Mxyz", kIdsLabelInfo, "Mxyz"},
      {"_io 5", 0, ""},
      {"   ", 0, ""},
      {"no code", 0, ""},
      // The value follows the code where it stands.
      {"x_OPEMario", kIdsLabelOperator, "Mario"},
  };
  // Codes share beginnings, so the longer one must win: _M3d is the maintenance date, _M3 the
  // maintenance, and _Mxyz falls through to the general line with its code kept in the value. In
  // the water fields a final c means on and a final x off, so _H2O-A5c gives "Aquafilter, 5, on".
  // Case does not matter for _dyn. Label 0 means the field is read but gives no line, as for
  // _LAB0.
  for (const auto& c : cases) {
    const InformationLine line = ReadInformationField(c.field);
    EXPECT_EQ(line.label, c.label) << c.field;
    EXPECT_EQ(line.value, c.value) << c.field;
  }
}

TEST(EurondaOvoAssembly, OnlyAFileLineStartsACycleWithItsNameAndProgram) {
  const struct {
    const char* line;
    bool ends;
    const char* counter;  // null: no start
    const char* program;
  } cases[] = {
      {"KeloFile:/srv/ovo/0815_11.ovo", true, "815", "HELIX TEST"},
      {"KeloFile:C:\\ovo\\0815_11.ovo", true, "815", "HELIX TEST"},
      {"KeloFile:/srv/ovo/0815.ovo", true, "815", "B134"},
      {"KeloFile:/srv/ovo.d/1234_32.ovo", true, "1234", "134N"},
      {"KeloFile:C:\\a/b\\77_5.OVO", true, "77", "Unknown - 5"},
      {"kelofile:/srv/ovo/12_0.ovo", true, "12", "B134"},
      {"KeloFile:", true, nullptr, nullptr},
      {"KeloFile:/srv/ovo/", true, nullptr, nullptr},
      {"KeloFile:/srv/ovo/_11.ovo", true, nullptr, nullptr},
      {"xKeloFile:/srv/ovo/0815_11.ovo", false, nullptr, nullptr},
      {" KeloFile:/srv/ovo/0815_11.ovo", false, nullptr, nullptr},
      {"1;2;3;4;5;6;7;8;KeloFile:/srv/ovo/0815_11.ovo", false, nullptr, nullptr},
  };
  // The prefix must stand at the very start of the line, in either case; one blank, another letter
  // or cells before it make it an ordinary line. The name is what follows the last slash or
  // backslash, so the dot in the folder ovo.d does no harm. 0815_11.ovo gives counter 815 and
  // program 11, and without an underscore the program is 0.
  for (const auto& c : cases) {
    CTokenAssemblyEurondaOvo assembly;
    const Tokens tokens = Feed(assembly, c.line);
    // A file line closes the cycle before it even when its own name is unusable. That is why
    // "KeloFile:" gives the end token but no start.
    EXPECT_EQ(!tokens.empty() && tokens.front() == "0=false", c.ends) << c.line << Joined(tokens);
    EXPECT_EQ(Has(tokens, "0=true"), c.counter != nullptr) << c.line << Joined(tokens);
    if (c.counter == nullptr) continue;
    ASSERT_EQ(tokens.size(), 2u) << c.line;
    // The blank after the program text belongs to the search: it makes the text end there, so a
    // longer program name with the same beginning does not pass.
    EXPECT_TRUE(Has(tokens, std::string("2=") + c.counter + " 3=" + c.program + " ")) << c.line << Joined(tokens);
    // The result and the start time are provisional here. They stand in the record until a header
    // brings the device's own values.
    EXPECT_TRUE(Has(tokens, "7=Inconnu")) << c.line;
    EXPECT_TRUE(Has(tokens, " 8=")) << c.line;
  }
}

TEST(EurondaOvoAssembly, ADataRowGivesSamplesPhaseAndInformation) {
  CTokenAssemblyEurondaOvo assembly;
  // Cells 1 to 6 are sensors 0 to 5, cell 7 is the phase, cell 8 is sensor 6 and cell 9 holds the
  // information field. The information line comes out ahead of the samples.
  const Tokens nine = Feed(assembly, "1000;2000;300;0.013;5;6;2b;7;_OPEMario");
  ASSERT_EQ(nine.size(), 2u) << Joined(nine);
  const std::string label = ModuleText(kIdsLabelOperator) + ": ";
  // Only the beginning and the end of such a line are compared; what stands between label and
  // value is left open.
  EXPECT_EQ(nine[0].rfind("12=" + label, 0), 0u) << nine[0];
  EXPECT_EQ(nine[0].substr(nine[0].size() - 6), " Mario") << nine[0];
  // The cells are scaled by 10, except the fourth, which is scaled by 1000 and raised by 1000:
  // 0.013 gives 13 + 1000 = 1013, and 0.004 below gives 1004.
  EXPECT_EQ(nine[1], "26=Water fill " + Sample(0, 10000) + " " + Sample(1, 20000) + " " + Sample(2, 3000) + " " +
                         Sample(3, 1013) + " " + Sample(4, 50) + " " + Sample(5, 60) + " " + Sample(6, 70))
      << nine[1];

  const Tokens seven = Feed(assembly, "1;2;3;0.004;5;6;4d");
  ASSERT_EQ(seven.size(), 1u);
  EXPECT_EQ(seven[0], "26=Cooling condensation " + Sample(0, 10) + " " + Sample(1, 20) + " " + Sample(2, 30) + " " +
                          Sample(3, 1004) + " " + Sample(4, 50) + " " + Sample(5, 60));

  // Missing and unreadable cells give no samples (what is no number is
  // logged); no phase below 7 cells. A genuine -1 is a reading.
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&reports](const std::string& text) { reports.push_back(text); });
  assembly.SetLog(&log);
  // A decimal comma is accepted: 1,5 times 10 gives 15. The x is reported, while the empty cell
  // behind it is passed over silently, hence exactly one report.
  EXPECT_EQ(Feed(assembly, "1,5;x;"), Tokens{Sample(0, 15)});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("\"x\""), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("Sensor02"), std::string::npos) << reports[0];
  // A row that yields nothing still answers with one token, 25=false, the same as an empty line.
  EXPECT_EQ(Feed(assembly, ";"), Tokens{"25=false"});
  EXPECT_EQ(Feed(assembly, "-1;-1"), (Tokens{Sample(0, -10) + " " + Sample(1, -10)}));
  EXPECT_EQ(reports.size(), 1u);
}

TEST(EurondaOvoAssembly, AHeaderGivesDeviceTimesResultAlarmAndOperator) {
  CTokenAssemblyEurondaOvo assembly;
  // The operator begins at byte 91 and ends at the tab, so "admin" does not reach the record. The
  // alarm column is hexadecimal: 1A is 16 + 10 = 26 and appears as E26.
  const std::string full = Header("20210302070509", "20210302074012", "6", "1A") + "Mario Rossi\tadmin";
  const Tokens tokens = Feed(assembly, full);
  const std::string alarm = ModuleText(kIdsLabelAlarm) + ": ";
  const std::string starter = ModuleText(kIdsLabelStartOperator) + ": ";
  ASSERT_EQ(tokens.size(), 4u) << Joined(tokens);
  EXPECT_EQ(tokens[0].rfind("12=" + alarm, 0), 0u) << tokens[0];
  EXPECT_EQ(tokens[0].substr(tokens[0].size() - 4), " E26");
  EXPECT_EQ(tokens[1].rfind("12=" + starter, 0), 0u) << tokens[1];
  EXPECT_EQ(tokens[1].substr(tokens[1].size() - 12), " Mario Rossi");
  EXPECT_EQ(tokens[2], "29=1000");
  // All the header's own values travel in one token, after the text lines for alarm and operator.
  // The dates are turned from 20210302070509 into 02.03.2021 07:05:09.
  EXPECT_EQ(tokens[3],
            "1=SN-OVO-4711 6=true 7=Manual Stop - Sterile Load - Load for immediate use 8=02.03.2021 07:05:09 "
            "9=02.03.2021 07:40:12");

  // Exactly 91 bytes: no operator cell; an alarm of 00 gives no line.
  const Tokens short_header = Feed(assembly, Header("20210302070509", "20210302074012", "5", "00"));
  EXPECT_EQ(Joined(short_header),
            "[29=1000][1=SN-OVO-4711 6=false 7=Stop - ERROR - NOT STERILE LOAD 8=02.03.2021 07:05:09 "
            "9=02.03.2021 07:40:12]");

  // 90 bytes is an other line; a header with ";" a data row.
  const std::string other = Header("20210302070509", "", "1", "00").substr(0, 90);
  const Tokens release = Feed(assembly, other);
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].rfind("12=" + ModuleText(kIdsLabelOtherLine) + ": ", 0), 0u) << release[0];
  // The semicolon replaces one digit, so this line still has its 91 bytes. It shows that the
  // separator is looked at before the length.
  EXPECT_FALSE(Has(Feed(assembly, Header("20210302;70509", "", "1", "00")), "29=1000"));
}

TEST(EurondaOvoAssembly, TheDeviceIdLosesNulBytesAndWhatStandsBeforeATab) {
  const struct {
    std::string cell;
    const char* id;  // null: none
  } cases[] = {
      {std::string("SN-1\0\0\0\0", 8), "SN-1"},
      {std::string("\0\0S\0N-2", 7), "SN-2"},
      {"ovo\tSN-3", "SN-3"},
      {"  SN-4  ", "SN-4"},
      {std::string("\0\0\0", 3), nullptr},
      {"SN-5\t", nullptr},
  };
  // The cells with NUL bytes are built with an explicit length, since a plain literal would end at
  // the first NUL. NUL bytes are removed wherever they stand, even inside the id, then only the
  // text behind a tab counts. If nothing is left, property 1 is omitted, not sent empty, and the
  // token begins with 6=.
  for (const auto& c : cases) {
    CTokenAssemblyEurondaOvo assembly;
    const Tokens tokens = Feed(assembly, Header("20210302070509", "20210302074012", "1", "00", c.cell));
    ASSERT_EQ(tokens.size(), 2u) << c.cell;
    EXPECT_EQ(tokens[1].rfind(c.id != nullptr ? std::string("1=") + c.id + " 6=" : std::string("6="), 0), 0u)
        << tokens[1];
  }
}

// A start the device did not give: its end, when it gave that, else the
// file line's; and the record says so. A date without all its digits is
// no date (the compact reading would fill in today's).
TEST(EurondaOvoAssembly, AStartTheDeviceDidNotGiveIsMarked) {
  const std::string mark = "12=" + ModuleText(kIdsLabelStartNotFromDevice);
  const struct {
    const char* start;
    const char* end;
    const char* times;
  } cases[] = {
      {"", "20210302074012", "8=02.03.2021 07:40:12 9=02.03.2021 07:40:12"},
      {"garbage", "20210302074012", "8=02.03.2021 07:40:12 9=02.03.2021 07:40:12"},
      {"0302", "", ""},
      {"20211302070509", "", ""},
      {"", "", ""},
  };
  // With a usable end, the end serves as start too and both times are equal. Without one, neither
  // 8 nor 9 is sent, so a header cannot overwrite the time set by the file line. "20211302070509"
  // has all its digits but names month 13 and is refused as well.
  for (const auto& c : cases) {
    CTokenAssemblyEurondaOvo assembly;
    const Tokens tokens = Feed(assembly, Header(c.start, c.end, "1", "00"));
    ASSERT_EQ(tokens.size(), 3u) << c.start << Joined(tokens);
    EXPECT_EQ(tokens[0], mark) << c.start;
    const std::string expected = std::string("1=SN-OVO-4711 6=true 7=Cycle complete. Sterile load") +
                                 (*c.times != '\0' ? " " : "") + c.times;
    EXPECT_EQ(tokens[2], expected) << c.start;
  }
}

TEST(EurondaOvoAssembly, AFileEndedBeforeItsHeaderSaysItsStartIsNotTheDevices) {
  const std::string mark = "12=" + ModuleText(kIdsLabelStartNotFromDevice);
  const struct {
    std::vector<std::string> lines;
    bool marked;
  } cases[] = {
      {{"KeloFile:/srv/ovo/1_0.ovo", "1;2;3;0;5;6;4d"}, true},
      {{"KeloFile:/srv/ovo/1_0.ovo"}, true},
      {{"KeloFile:/srv/ovo/1_0.ovo", Header("20210302070509", "", "1", "00"), "1;2;3;0;5;6;4d"}, false},
      {{"KeloFile:", "1;2;3;0;5;6;4d"}, false},
      {{"1;2;3;0;5;6;4d"}, false},
  };
  // A named file line opens a cycle whose start is not yet the device's; a header with a valid
  // start settles that. "KeloFile:" and a lone data row open no such cycle, so there is nothing to
  // mark.
  for (const auto& c : cases) {
    CTokenAssemblyEurondaOvo assembly;
    for (const std::string& line : c.lines) Feed(assembly, line);
    const Tokens next = Feed(assembly, "KeloFile:/srv/ovo/2_0.ovo");
    ASSERT_GE(next.size(), 2u);
    // The mark has to come before 0=false, because that token ends the cycle the mark belongs to.
    // The last token is the start of the new cycle, which puts the end second from last.
    EXPECT_EQ(next[0] == mark, c.marked) << c.lines[0] << Joined(next);
    EXPECT_EQ(next[next.size() - 2], "0=false");
  }
}

TEST(EurondaOvoAssembly, OtherLinesAreKeptWithoutTheirNulBytes) {
  CTokenAssemblyEurondaOvo assembly;
  // The length 6 counts the NUL byte in the middle. The NUL is dropped rather than turned into a
  // blank, so "OVO" and " 3" close up to "OVO 3".
  const Tokens tokens = Feed(assembly, std::string("OVO\0 3", 6));
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].substr(tokens[0].size() - 6), " OVO 3");
  // A line of NUL bytes alone is empty once they are gone and is treated like the empty line
  // below.
  EXPECT_EQ(Feed(assembly, std::string("\0\0", 2)), Tokens{"25=false"});
  EXPECT_EQ(Feed(assembly, ""), Tokens{"25=false"});
}

// Two files: the first ended by the next file line, the second by the
// quiet second after its header.
GoldenCase GoldenTwoFiles() {
  GoldenCase files{kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EurondaOvoFamily>>,
                   kelo::parsers::testing::ReadFixture(kFolder + "fixtures/ovo_two_files.txt"),
                   kFolder + "golden/ovo_two_files.dump"};
  files.prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);
  files.records = 2;
  files.tick_ms = 0;
  files.finish_ms = 500;
  return files;
}

// The phase names a record learnt, in their order (the dump shows only
// their codes).
std::string StageNames(const CKeloStorage& record) {
  namespace format = kelo::record_format;
  // The names are not in the table of values but in the format string of the stage property, one
  // name per line. The searches below use the line feeds as borders, so that a name matches whole.
  const CKeloStorage device = record.GetStorage(format::SectionClass(format::device::kSection));
  const CKeloStorage data = device.GetStorage(format::SectionClass(format::process_data::kSection));
  return data.GetProperty(format::process_data::kStage.id).GetFormat().GetString();
}

std::vector<std::string> StageNamesOfReplay(const GoldenCase& c) {
  kelo::parsers::testing::CTestHost host;
  host.SetRecordPreparer(c.prepare);
  CComPtr<IParser> parser = c.factory();
  EXPECT_EQ(host.Attach(parser), S_OK);
  EXPECT_EQ(host.Feed(c.fixture), S_OK);
  // No file line follows the second file, so only the passing of time can close its record. Ten
  // steps of 500 ms make five seconds, well beyond the quiet second; the clock must be advanced
  // before each Tick for it to see the new time.
  for (int tick = 0; tick < 10; ++tick) {
    host.Clock().Advance(c.finish_ms);
    host.Tick();
  }
  std::vector<std::string> names;
  for (const CKeloStorage& record : host.Records()) names.push_back(StageNames(record));
  host.Detach();
  return names;
}

TEST(EurondaOvoParser, TwoFilesGiveTheirGoldenRecordsWholeAndByteByByte) {
  const GoldenCase files = GoldenTwoFiles();
  // Besides the comparison with the golden file, the returned dump is searched for single values,
  // so that a golden file regenerated with wrong content still fails here.
  const std::string records = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(files);
  using kelo::parsers::testing::DumpedText;
  for (const char* text : {"= HELIX TEST\n", "= B134\n", "= SN-OVO-4711\n", "= Cycle complete. Sterile load\n",
                           "= Stop - ERROR - NOT STERILE LOAD\n", "= 815\n", "= 816\n",
                           "property 4 vt 7 = 3/2/2021 7:05:09 AM\n", "property 5 vt 7 = 3/2/2021 7:40:12 AM\n",
                           "property 4 vt 7 = 3/2/2021 9:15:00 AM\n"}) {
    EXPECT_NE(records.find(text), std::string::npos) << text << records;
  }
  // The literal is split after \xe9 because a hexadecimal escape takes every hex digit that
  // follows, and the b of "but" is one. The xKeloFile line must turn up as kept text, since it may
  // not start a cycle.
  for (const char* text : {"Mario Rossi", "Start operator name", "Aquafilter, 5, on", "active for 15 minutes",
                           "OVO release 3.2", "E26", "D\xe9" "but non fourni par l'appareil",
                           "xKeloFile:/srv/ovo/0999_12.ovo"}) {
    EXPECT_NE(records.find(DumpedText(text)), std::string::npos) << text;
  }
  const std::vector<std::string> names = StageNamesOfReplay(files);
  ASSERT_EQ(names.size(), 2u);
  // The three names must follow each other directly, in the order the phases occurred. The unknown
  // code ZZZ gets an entry of its own instead of being dropped.
  EXPECT_NE(names[0].find("\nWater fill\nCooling condensation\nInconnu (ZZZ)\n"), std::string::npos) << names[0];
  EXPECT_NE(names[1].find("\nEnd Cycle\n"), std::string::npos) << names[1];
}

// NUL bytes in the columns, ETX and EOT as line ends, CR LF and LF CR, an
// empty file line: the record holds what the file gave, however it is cut.
TEST(EurondaOvoParser, NoisyLineEndsAndNulBytesGiveTheRecordOfTheData) {
  using kelo::parsers::testing::ReplayMode;
  GoldenCase noisy = GoldenTwoFiles();
  noisy.fixture = kelo::parsers::testing::ReadFixture(kFolder + "fixtures/ovo_noise.txt");
  noisy.records = 1;
  const std::string whole = kelo::parsers::regex::testing::RecordsOf(noisy, ReplayMode::kWhole);
  // The reference here is the replay of the same bytes in one piece: cutting between the two bytes
  // of a CR LF or LF CR pair must not change the record.
  EXPECT_EQ(kelo::parsers::regex::testing::RecordsOf(noisy, ReplayMode::kByteByByte), whole);
  using kelo::parsers::testing::DumpedText;
  for (const char* text : {"= SN\n", "= B121\n", "= 42\n", "= Test complete - Leakage rate OK [Vacuum test]\n"}) {
    EXPECT_NE(whole.find(text), std::string::npos) << text << whole;
  }
  for (const char* text : {"Luigi", "Dynamic mode", "Release firmware board SS1 POWER"}) {
    EXPECT_NE(whole.find(DumpedText(text)), std::string::npos) << text;
  }
}

// A line longer than the buffer holds, ahead of the files, leaves their
// records as they are. (NUL bytes are not noise here: the header's columns
// count them.)
TEST(EurondaOvoParser, AnEndlessLineLeavesTheRecords) {
  using kelo::parsers::testing::ReplayMode;
  const GoldenCase files = GoldenTwoFiles();
  GoldenCase behind_endless = files;
  // The line exceeds the buffer limit by 4096 bytes. The line feed ends it, so the first file line
  // behind it again stands at the start of a line, as it must to be recognised.
  behind_endless.fixture = std::string(kelo::parsers::kMaxBufferedBytes + 4096, 'x') + "\n" + files.fixture;
  EXPECT_EQ(kelo::parsers::regex::testing::RecordsOf(behind_endless, ReplayMode::kWhole),
            kelo::parsers::regex::testing::RecordsOf(files, ReplayMode::kWhole));
}

// The phase table follows the device's property 15 from the cycle after
// its change.
TEST(EurondaOvoParser, AChangedTableSelectorCountsFromTheNextCycle) {
  kelo::parsers::testing::CTestHost host;
  CComPtr<IParser> parser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EurondaOvoFamily>>();
  ASSERT_TRUE(parser);
  host.SetRecordPreparer(kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  ASSERT_EQ(host.Attach(parser), S_OK);
  // The first cycle starts, and takes its first row, while the selector is still unset.
  ASSERT_EQ(host.Feed("KeloFile:/srv/ovo/1_0.ovo\n1;2;3;0;5;6;4d\n"), S_OK);
  namespace format = kelo::record_format;
  host.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(1, false, true);
  // The first row still belongs to cycle 1 and must keep the old table although the property has
  // already changed; the next file line makes the new value count. The closing "KeloFile:" ends
  // cycle 2 without opening a third, so two records are complete without any tick.
  ASSERT_EQ(host.Feed("1;2;3;0;5;6;4d\nKeloFile:/srv/ovo/2_0.ovo\n1;2;3;0;5;6;4d\nKeloFile:\n"), S_OK);
  ASSERT_EQ(host.Records().size(), 2u);
  // Each record is checked for the one text and against the other. A selector read per row would
  // put both names into the first record.
  EXPECT_NE(StageNames(host.Records()[0]).find("\nCooling condensation\n"), std::string::npos);
  EXPECT_EQ(StageNames(host.Records()[0]).find("Second pressure rise p2"), std::string::npos);
  EXPECT_NE(StageNames(host.Records()[1]).find("\nSecond pressure rise p2\n"), std::string::npos);
  EXPECT_EQ(StageNames(host.Records()[1]).find("Cooling condensation"), std::string::npos);
  host.Detach();
}

}  // namespace
}  // namespace kelo::parsers::ovo
