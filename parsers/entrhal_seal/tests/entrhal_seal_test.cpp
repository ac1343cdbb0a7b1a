// The Entrhal sealer through the parser: the golden records however the
// bytes are cut, the line cutter, a line's values and samples, the reply to
// a keep-alive as the transport sends it, and what closes a record (another
// operator or batch, the sealing count, the closing time under a frozen
// clock, a host request).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/entrhal_seal/entrhal_seal_family.h"
#include "parsers/entrhal_seal/parse_data_entrhal.h"
#include "parsers/entrhal_seal/token_entrhal.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/testing/printout_session.h"
#include "parsers/stream/testing/stream_printout.h"

namespace kelo::parsers::entrhal_seal {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using Object = shell::ParserObject<EntrhalSealFamily>;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::SentItem;

// KELO_SOURCE_DIR has to be a string literal from the build, as it is joined to the path by the
// compiler.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/entrhal_seal/tests/";
constexpr LONG kModelEm40 = 1;
// A sensor the sealing did not report.
constexpr LONG kNoSample = static_cast<LONG>(0x80000000u);

// The names do not follow the order of the keys: the third key is stored as Sensor06, which moves
// the last three to Sensor03 to Sensor05.
constexpr kelo::parsers::regex::RegexSensor kSensorList[] = {
    {"Sensor01", kSensors[0].key}, {"Sensor02", kSensors[1].key}, {"Sensor06", kSensors[2].key},
    {"Sensor03", kSensors[3].key}, {"Sensor04", kSensors[4].key}, {"Sensor05", kSensors[5].key}};

// What the device module writes: the model and the recording settings.
void WriteSettings(CTestHost& host, LONG model, LONG sealings, const COleDateTime* closing = nullptr) {
  format::Store(host.Information().GetProperty(format::information::kModelVariant.id),
                format::information::kModelVariant, model, false, true);
  CKeloStorage settings = host.Device().CreateStorage("1001.Miscellaneous");
  // The recording state looks the settings up by this class; the storage's name plays no part in
  // that.
  settings.SetClass(kClassRecordingSettings);
  // The ids 4 and 5 must match the count and end time properties that ReadSettings reads. A count
  // of 0 means no limit.
  settings.GetProperty(4).SetValueLong(sealings, false, true);
  // Without a closing time the property is not created at all, which exercises the fallback to
  // midnight.
  if (closing != nullptr) settings.GetProperty(5).SetValueDate(*closing, false, true);
}

// Runs the whole parser object on a test host. The settings are written in the constructor,
// because a recording reads them once, on entering, and later changes would not reach it.
class Sealer : public kelo::parsers::stream::testing::CPrintout<Object> {
 public:
  // The closing time, when given, is that far from now on the host's clock.
  explicit Sealer(LONG sealings = 0, LONG model = kModelEm40, const COleDateTimeSpan* closing_in = nullptr)
      : CPrintout(kSensorList) {
    // Relies on the base class being constructed already, as the time is meant to come from the
    // host's clock.
    const COleDateTime closing = COleDateTime::GetCurrentTime() + (closing_in != nullptr ? *closing_in : COleDateTimeSpan());
    WriteSettings(Host(), model, sealings, closing_in != nullptr ? &closing : nullptr);
  }
  // The record's table of sealings as ANSI text.
  std::string Table(std::size_t i) {
    CKeloStream stream = Record(i)
                             .GetStorage(format::SectionClass(format::Section::Device))
                             .GetStorage(format::SectionClass(format::Section::StreamData))
                             .GetStream(format::SectionName(format::Section::StreamData));
    // The stream holds UTF-16, two bytes a character, and is read without a terminator.
    std::u16string wide(stream.GetSize() / 2, u'\0');
    if (!wide.empty()) stream.Read(wide.data(), static_cast<ULONG>(wide.size() * 2), 0);
    // Narrows each unit to one byte. That keeps the degree sign (0xB0) and the accented letters of
    // the captions, so the expected texts can be written as single-byte literals.
    return std::string(wide.begin(), wide.end());
  }
  std::vector<LONG> SamplesOf(std::size_t i, const char* sensor) {
    // Storage and stream both bear the sensor's name, hence the two steps with the same argument.
    CKeloStream stream = Record(i)
                             .GetStorage(format::SectionClass(format::Section::Device))
                             .GetStorage(format::SectionClass(format::Section::Sensors))
                             .GetStorage(sensor)
                             .GetStream(sensor);
    std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
    if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
    return samples;
  }
  // Counts only sends that match the keep-alive reply byte for byte, so comparing it with the
  // number of sent items shows whether anything else went out.
  std::size_t Replies() const {
    std::size_t replies = 0;
    for (const SentItem& item : const_cast<Sealer*>(this)->Host().Sent()) replies += IsReply(item) ? 1 : 0;
    return replies;
  }
  static bool IsReply(const SentItem& item) {
    // The variant's type is checked before its array is touched, since the union holds something
    // else for other types.
    if (item.kind != SentItem::kSend || item.value.vt != (VT_ARRAY | VT_UI1)) return false;
    const SAFEARRAY* array = item.value.parray;
    // The length must agree first; the comparison below would otherwise read past a shorter array.
    if (array->rgsabound[0].cElements != sizeof(kKeepAliveReply)) return false;
    return std::equal(kKeepAliveReply, kKeepAliveReply + sizeof(kKeepAliveReply), static_cast<const BYTE*>(array->pvData));
  }
};

std::string Block(const std::vector<std::string>& lines) {
  // The section line makes the recording state start a new block, dropping samples of an
  // unfinished one.
  std::string block = "[ProcessData]\r\n";
  for (const std::string& line : lines) block += line + "\r\n";
  return block;
}

// A sealing of the operator in the batch, ended by its checksum.
std::string Sealing(const std::string& counter, const std::string& user = "Derur", const std::string& batch = "L42",
                    const std::string& result = "OK") {
  // The counter comes before the operator on purpose of the tests below: when the operator
  // changes, the counter has already been taken by the old record and must be carried over. The
  // checksum comes last because it writes the row for models 0 and 1.
  return Block({"TOTALCOUNTER = " + counter, "USERNAME = " + user, "CHARGECODE = " + batch,
                "ACTUALTEMPERATURE = 181.5", "RESULT = " + result, "CHECKSUM = 1"});
}

TEST(EntrhalSeal, TwoOperatorsGiveTheGoldenRecordsHoweverTheBytesAreCut) {
  // The limit of 3 and the fixture's five sealings give two kinds of closing: the first record
  // ends after two rows by the change of operator, the second by reaching its count.
  const std::string records = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = kelo::parsers::regex::testing::MakeParser<Object>,
       .fixture = ReadFixture(kFolder + "fixtures/two_operators.txt"),
       .golden_path = kFolder + "golden/two_operators.dump",
       .prepare = kelo::parsers::regex::testing::SensorsPreparer(kSensorList),
       .records = 2,
       .device = [](CTestHost& host) { WriteSettings(host, kModelEm40, 3); },
       .tick_ms = 0});
  // Type 19 is VT_UI4, so both the value and its stored type are checked.
  EXPECT_NE(records.find("property 7 vt 19 = 1\n"), std::string::npos) << records;

  // A second run without cutting the bytes, to look at single parts of the records that the golden
  // dump only compares as a whole.
  Sealer sealer(3);
  sealer.Feed(ReadFixture(kFolder + "fixtures/two_operators.txt"));
  ASSERT_EQ(sealer.Records(), 2u);
  EXPECT_EQ(sealer.Replies(), 2u) << "each keep-alive is answered once";
  // The first record: Derur's two sealings; the third one, of Anna, opened
  // the second record with its whole block. The pouches' dates stay until
  // the sealer sends others; a value the sealing did not report is blank.
  const std::string header =
      "Res. | N\xB0 de s\xE9rie |     Temp. |     Pression |     Vites. | Heure               | Fab.       | Exp.      \n"
      "----------------------------------------------------------------------------------------------------------\n";
  const std::string first = sealer.Table(0);
  // Operator and batch head the table, then the gap, header and rule. In the second row the speed
  // cell is blank because WriteSealing cleared it after the first row, while the two dates were
  // left standing.
  EXPECT_EQ(first, "Derur\nL42\n\n\n\n" + header +
                       "  OK |        1234 |  181.5 \xB0" "C |   12.3 N/cm\xB2 | 10.2 m/min | 01.03.2024 00:00:00 | "
                       "01.06.2024 | 01.12.2024\n"
                       "  OK |        1235 |  182.0 \xB0" "C |   12.4 N/cm\xB2 |            | 01.03.2024 00:00:00 | "
                       "01.06.2024 | 01.12.2024\n")
      << first;
  // Samples are whole tenths: 181.5 becomes 1815 and 182.0 becomes 1820.
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor01"), (std::vector<LONG>{1815, 1820}));
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor02"), (std::vector<LONG>{123, 124}));
  // The second sealing sent no actual speed. Its place is filled with kNoSample, so that index 1
  // still means the second row.
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor06"), (std::vector<LONG>{102, kNoSample}));
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor03"), (std::vector<LONG>{1800, 1800}));
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor04"), (std::vector<LONG>{120, kNoSample}));
  EXPECT_EQ(sealer.SamplesOf(0, "Sensor05"), (std::vector<LONG>{100, kNoSample}));
  // Stage 1 is the completed line of string 1104, counted from zero; the failed record below ends
  // with stage 2, the cancelled one.
  EXPECT_EQ(sealer.Stage(0), 1u);
  EXPECT_EQ(std::string(format::Read(sealer.Data(0), format::process_data::kResult).GetString()), "OK");

  const std::string second = sealer.Table(1);
  EXPECT_EQ(second.substr(0, 10), "Anna\nL42\n\n") << second;
  // The failed sealing keeps its row and its own result word; it changes the outcome of the
  // record, not the table.
  for (const char* row : {"  OK |        1236 |  179.9 \xB0" "C", " NOK |        1237 |  150.4 \xB0" "C",
                          "  OK |        1238 |  180.6 \xB0" "C"}) {
    EXPECT_NE(second.find(row), std::string::npos) << row << second;
  }
  // A newly sent date replaces the one that had been carried from row to row.
  EXPECT_NE(second.find("02.06.2024"), std::string::npos) << second;
  EXPECT_EQ(sealer.SamplesOf(1, "Sensor01"), (std::vector<LONG>{1799, 1504, 1806}));
  EXPECT_EQ(sealer.Stage(1), 2u) << "a sealing that did not succeed fails its record";
  // Close sets a result text only for a record that succeeded.
  EXPECT_EQ(std::string(format::Read(sealer.Data(1), format::process_data::kResult).GetString()), "");
}

// Bytes to the lines the cutter hands on.
TEST(EntrhalSeal, TheCutterFoldsBlanksAndLineEndsDropsControlsAndIsolatesKeepAlives) {
  // A case with zero bytes gives the string's length explicitly, since a plain literal would end
  // at the first zero.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF and an empty line", "[ProcessData]\r\n\r\nSEALSN = 7\r\n", {"[ProcessData]\n", "SEALSN = 7\n"}},
      {"blanks and tabs around =", "ACTTEMP  \t =\t\t 181.5\n", {"ACTTEMP = 181.5\n"}},
      {"a keep-alive without a line end", "[KA]", {"[KA]\n"}},
      {"text around a keep-alive", "ab[KA]cd", {"ab\n", "[KA]\n"}},
      {"a length ahead of the text", std::string("\x00\x00\x00\x0C", 4) + "SEALSN = 7\n", {"SEALSN = 7\n"}},
      {"controls inside a line", "SEAL\x01\x02SN \x08= 7\x7F\n", {"SEALSN = 7\n"}},
      {"bytes above 0x7F", "USERNAME = J\xFCrgen \xA7\x80\n", {"USERNAME = J\xFCrgen \xA7\x80\n"}},
      {"a keep-alive then its own line end", "[KA]\r\nSEALSN = 7\r\n", {"[KA]\n", "SEALSN = 7\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cutting after each byte shows that the cutter keeps its state between appends: a CR LF pair
    // or a "[KA]" may arrive in pieces and must give the same lines.
    for (bool bytewise : {false, true}) {
      CParseDataEntrhal cutter;
      std::vector<std::string> lines;
      // Drains the cutter after each append, as lines become complete at different points in the
      // two runs. The line end is put back only to match the expected texts.
      auto take = [&] {
        while (CTokenPtr token = cutter.NextToken(nullptr)) {
          lines.push_back(static_cast<CTokenStream&>(*token).GetText() + "\n");
        }
      };
      if (bytewise) {
        for (char byte : c.bytes) {
          cutter.Append(reinterpret_cast<const BYTE*>(&byte), 1);
          take();
        }
      } else {
        cutter.Append(reinterpret_cast<const BYTE*>(c.bytes.data()), static_cast<unsigned>(c.bytes.size()));
        take();
      }
      std::erase(lines, "\n");  // empty lines the cutter may hand on say nothing
      EXPECT_EQ(lines, c.lines) << (bytewise ? "byte by byte" : "whole");
    }
  }
}

TEST(EntrhalSeal, ALongLineWithoutEndIsDroppedOnceAndTheNextLineIsRead) {
  CComPtr<Object> object = MakeComObject<Object>();
  std::vector<std::string> reports;
  object->GetParser().GetLog().SetSink([&](const std::string& text) { reports.push_back(text); });
  CParseData* data = object->GetParser().GetParseData();
  // Three pieces of three times the limit make nine times the allowed length without a single line
  // end.
  const std::string endless(3 * kMaxLineBytes, 'x');
  for (int piece = 0; piece < 3; ++piece) {
    data->Append(reinterpret_cast<const BYTE*>(endless.data()), static_cast<unsigned>(endless.size()));
    // Holds after each append, not only at the end, so the buffer cannot grow while an endless
    // line is coming in.
    EXPECT_LE(data->GetLength(), kMaxLineBytes);
  }
  // The first part still belongs to the endless line, although it looks like a line of its own;
  // reading resumes only after its line end.
  const std::string next = "ACTTEMP = 1=80\nSEALSN = 7\n";
  data->Append(reinterpret_cast<const BYTE*>(next.data()), static_cast<unsigned>(next.size()));
  CTokenPtr token = data->NextToken(nullptr);
  ASSERT_TRUE(token);
  EXPECT_EQ(static_cast<CTokenStream&>(*token).GetText(), "SEALSN = 7") << "the rest of the long line is dropped";
  // One report for the whole line, however many pieces it came in.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("longer than"), std::string::npos);
}

TEST(EntrhalSeal, ALineGivesItsValueUnderItsKindAndItsSampleInTenths) {
  constexpr const char* kNone = "(none)";
  // The cases fix some rules that are easy to break: TOTALCOUNTER loses its leading zeros while
  // SEALSN keeps them, keys are matched without regard to case but values keep theirs, and a
  // repeated key is dropped from the value. An unreadable number still gives its text, only no
  // sample, and 9.99 gives 99 because tenths are cut off, not rounded.
  struct Case {
    const char* line;
    bool valid;
    int kind;
    const char* text;  // kNone: no value of the kind
    const char* sensor;
    LONG sample;  // -1: none
    LineTrouble trouble;
  } cases[] = {
      {"actualtemperature = 181.5\n", true, kActualTemperature, "181.5", kSensorActualTemperature, 1815,
       LineTrouble::kNone},
      {"TOTALCOUNTER = 00001234\n", true, kSealCounter, "1234", nullptr, -1, LineTrouble::kNone},
      {"TOTALCOUNTER = 7\n", true, kSealCounter, "7", nullptr, -1, LineTrouble::kNone},
      {"SEALSN = 0042\n", true, kSealCounter, "0042", nullptr, -1, LineTrouble::kNone},
      {"USERNAME = USERNAME = Anna Maier\n", true, kOperator, "Anna Maier", nullptr, -1, LineTrouble::kNone},
      {"username = AnNa\n", true, kOperator, "AnNa", nullptr, -1, LineTrouble::kNone},
      {"ACTUALSPEED = fast\n", true, kActualSpeed, "fast", kSensorActualSpeed, -1, LineTrouble::kUnreadableNumber},
      {"SETFORCE = 1e30\n", true, kSetForce, "1e30", kSensorSetForce, -1, LineTrouble::kUnreadableNumber},
      {"SEALINGSPEED = 9.99\n", true, kSetSpeed, "9.99", kSensorSetSpeed, 99, LineTrouble::kNone},
      {"SETTEMPERATURE = \n", true, kSetTemperature, kNone, kSensorSetTemperature, -1, LineTrouble::kNone},
      {"[ProcessData] A=B\n", true, kBlockStart, "[ProcessData] A=B", nullptr, -1, LineTrouble::kNone},
      {"x [KA] y\n", true, kKeepAlive, "x [KA] y", nullptr, -1, LineTrouble::kNone},
      {"RESULT = NOK\n", true, kResult, "NOK", nullptr, -1, LineTrouble::kNone},
      {"COLOUR = blue\n", false, kBlockStart, kNone, nullptr, -1, LineTrouble::kUnknownKey},
      {"\n", false, kBlockStart, kNone, nullptr, -1, LineTrouble::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    CTokenEntrhalData token(line.data(), static_cast<unsigned>(line.size()));
    EXPECT_EQ(token.IsValid(), c.valid);
    // The unit spans the whole line including its line end, even for a line that is not valid.
    EXPECT_EQ(token.GetUnitLength(), line.size());
    EXPECT_EQ(token.GetTrouble(), c.trouble);
    EXPECT_EQ(kelo::parsers::stream::testing::ValueText(token.Values(), c.kind, ""), c.text);
    if (c.sensor != nullptr) {
      const auto& samples = token.Samples().Items();
      const auto found = samples.find(c.sensor);
      // Minus one stands for a missing sample; none of the cases has a real sample of -0.1 that
      // could be mistaken for it.
      EXPECT_EQ(found == samples.end() ? -1 : static_cast<LONG>(found->second), c.sample);
    }
  }
}

// The reply is the 32-bit big-endian length 8 and "[ACK KA]", exactly one
// per keep-alive, in every state and around an operator change.
TEST(EntrhalSeal, EachKeepAliveIsAnsweredOnceWithItsLengthAheadOfTheText) {
  Sealer sealer(0);
  // Without a line end, and as the very first bytes: it has to connect the parser and be answered,
  // but only once, although two states see it.
  sealer.Feed("[KA]");
  ASSERT_EQ(sealer.Host().Sent().size(), 1u);
  const SentItem& reply = sealer.Host().Sent()[0];
  ASSERT_EQ(reply.value.vt, VT_ARRAY | VT_UI1);
  const std::string bytes(static_cast<const char*>(reply.value.parray->pvData), reply.value.parray->rgsabound[0].cElements);
  // The explicit length of 12 is needed because the text begins with zero bytes: four for the
  // length and eight for "[ACK KA]".
  EXPECT_EQ(bytes, std::string("\x00\x00\x00\x08[ACK KA]", 12));
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected);
  sealer.Feed("[KA]\r\n");
  EXPECT_EQ(sealer.Replies(), 2u);
  EXPECT_EQ(sealer.Records(), 0u) << "a keep-alive opens no record";
  const std::string first = Sealing("00000001");
  // The first 40 characters are the section line (15 with its line end) and the counter line (25).
  // The keep-alive thus falls between two lines of an open block and has no line end of its own.
  sealer.Feed(first.substr(0, 40) + "[KA]" + first.substr(40));
  EXPECT_EQ(sealer.Replies(), 3u);
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkRecording);
  // The first keep-alive is answered by the old record. The operator line then closes it and takes
  // the block along without that keep-alive, so only the second one is answered by the new record:
  // 3 + 2 = 5.
  sealer.Feed(Block({"[KA]", "USERNAME = Anna", "[KA]", "CHECKSUM = 2"}));
  EXPECT_EQ(sealer.Replies(), 5u) << "taken up again in the next record, the block is not answered again";
  EXPECT_EQ(sealer.Records(), 2u);
  EXPECT_EQ(sealer.Host().Sent().size(), sealer.Replies()) << "nothing else is sent";
}

TEST(EntrhalSeal, WhatClosesARecord) {
  struct Case {
    const char* name;
    LONG sealings;
    std::string input;
    std::size_t records;
    bool open;  // the last record still open
  } cases[] = {
      {"the sealing count", 2, Sealing("01") + Sealing("02"), 1, false},
      {"a sealing past the count", 2, Sealing("01") + Sealing("02") + Sealing("03"), 2, true},
      {"no count", 0, Sealing("01") + Sealing("02") + Sealing("03") + Sealing("04"), 1, true},
      {"another operator", 0, Sealing("01") + Sealing("02", "Anna"), 2, true},
      {"another batch", 0, Sealing("01") + Sealing("02", "Derur", "L43"), 2, true},
      {"an operator line first in the record", 0, Block({"USERNAME = Anna"}) + Sealing("01", "Anna"), 1, true},
      {"a failed sealing", 0, Sealing("01", "Derur", "L42", "NOK") + Sealing("02"), 1, true},
  };
  // Records counts an open record too. With a limit of 2 and three sealings, the second checksum
  // closes the first record and the third sealing opens another, which gives 2 and a link still
  // recording.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sealer sealer(c.sealings);
    sealer.Feed(c.input);
    EXPECT_EQ(sealer.Records(), c.records);
    EXPECT_EQ(sealer.Host().GetLinkState(), c.open ? kLinkRecording : kLinkConnected);
  }
}

TEST(EntrhalSeal, ARequestWithTheIntegerOneClosesTheRecord) {
  Sealer sealer;
  sealer.Feed(Sealing("01"));
  // Another integer is accepted with S_OK but leaves the record open; only the end hint closes it.
  EXPECT_EQ(sealer.Host().Parser()->Request(sealer.Host().Transport(), CComVariant(2), CComVariant(), nullptr), S_OK);
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkRecording);
  sealer.Host().RequestEnd();
  EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected);
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_EQ(sealer.Stage(0), 1u);
}

// The idle check every 2 s, and every line, closes a record once the day's
// closing time has passed; without one, once midnight has passed.
TEST(EntrhalSeal, TheClosingTimeClosesTheRecordUnderTheFrozenClock) {
  // The times are chosen around the closing: 30 s and 31 s make 61 s against one minute. A closing
  // time one hour before the start lies 23 hours ahead, so it is still open after 1 hour and
  // closed after 24. Without one, 25 hours pass the next midnight from any start.
  struct Case {
    const char* name;
    bool has_closing;
    COleDateTimeSpan closing_after;  // from the record's start
    ULONGLONG still_open_ms;         // silence after which it is still open
    ULONGLONG closed_ms;             // further silence after which it is closed
    bool by_line;                    // a line rather than silence finds it closed
  } cases[] = {
      {"closing time in a minute", true, COleDateTimeSpan(0, 0, 1, 0), 30000, 31000, false},
      {"closing time passed, found by the next line", true, COleDateTimeSpan(0, 0, 1, 0), 0, 61000, true},
      {"closing time before the start: tomorrow's", true, COleDateTimeSpan(0, -1, 0, 0), 3600 * 1000,
       23ull * 3600 * 1000, false},
      {"none: midnight", false, COleDateTimeSpan(), 3600 * 1000, 24ull * 3600 * 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sealer sealer(0, kModelEm40, c.has_closing ? &c.closing_after : nullptr);
    sealer.Feed(Sealing("01"));
    if (c.still_open_ms != 0) sealer.Wait(c.still_open_ms);
    EXPECT_EQ(sealer.Host().GetLinkState(), kLinkRecording);
    if (c.by_line) {
      // Moves only the clock, so that no time-out closes the record first and the next line is
      // what finds the closing time passed.
      sealer.Host().Clock().Advance(c.closed_ms);
      sealer.Feed(Sealing("02"));
      EXPECT_EQ(sealer.Records(), 2u) << "the line opens the next record";
      // The late sealing must not appear in the closed record. Its counter "02" would be shown as
      // 2, right-aligned in 11 characters.
      EXPECT_EQ(sealer.Table(0).find("           2 |"), std::string::npos);
    } else {
      sealer.Wait(c.closed_ms);
      EXPECT_EQ(sealer.Host().GetLinkState(), kLinkConnected);
      EXPECT_EQ(sealer.Records(), 1u);
    }
    // Closing by time is a normal end, so the record counts as completed.
    EXPECT_EQ(sealer.Stage(0), 1u);
  }
}

TEST(EntrhalSeal, EachModelWritesItsOwnColumnsAndModelTwoNoHeadLines) {
  Sealer model2(0, 2);
  // There is no checksum here: for model 2 the force line writes the row and therefore has to come
  // last. SEALINGTEMP has no column in this model.
  model2.Feed(Block({"SEALINGTEMP = 180", "ACTTEMP = 181.5", "SEALINGSPEED = 10", "SEALINGFORCE = 12"}));
  model2.Host().RequestEnd();
  ASSERT_EQ(model2.Records(), 1u);
  EXPECT_EQ(model2.Table(0), "    Temp. |     Vites. |     Pression\n"
                             "-------------------------------------\n"
                             " 181.5 \xB0" "C |   10 m/min |     12 N/cm\xB2\n")
      << model2.Table(0);
  Sealer model0(0, 0);
  // Model 0 receives the same result line as model 1 but has no column for it.
  model0.Feed(Sealing("00000009"));
  model0.Host().RequestEnd();
  EXPECT_EQ(model0.Table(0).find("Res."), std::string::npos);
  EXPECT_NE(model0.Table(0).find("          9 |  181.5 \xB0" "C"), std::string::npos) << model0.Table(0);
  // With a model outside the known range nothing is written to the table, yet the record itself is
  // still opened and closed.
  Sealer unknown(0, 7);
  unknown.Feed(Sealing("01"));
  unknown.Host().RequestEnd();
  ASSERT_EQ(unknown.Records(), 1u);
  EXPECT_EQ(unknown.Table(0), "") << "an unknown model has no columns";
}

TEST(EntrhalSeal, BadLinesAreReportedAndTheBatchIsStillRecorded) {
  // The parser is created here rather than by Sealer, so that the log's sink is in place before
  // the first byte arrives.
  CComPtr<Object> object = MakeComObject<Object>();
  std::vector<std::string> reports;
  object->GetParser().GetLog().SetSink([&](const std::string& text) { reports.push_back(text); });
  CComPtr<IParser> parser;
  ASSERT_EQ(object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser)), S_OK);
  kelo::parsers::stream::testing::CParserOnHost sealer(parser,
                                                       kelo::parsers::regex::testing::SensorsPreparer(kSensorList));
  WriteSettings(sealer.Host(), kModelEm40, 0);
  // An unknown key and a number too large for a sample, followed by good lines: the bad ones must
  // not keep the sealing from being recorded.
  sealer.Feed(Block({"COLOUR = blue", "ACTUALTEMPERATURE = 99999999999", "TOTALCOUNTER = 0001", "CHECKSUM = 1"}));
  sealer.Host().RequestEnd();
  ASSERT_EQ(sealer.Records(), 1u);
  // No sensor gave a value in the whole record, so the streams stay empty instead of holding a
  // kNoSample.
  EXPECT_EQ(sealer.Samples("Sensor01"), (std::vector<LONG>{}));
  EXPECT_EQ(sealer.Samples("Sensor02").size(), 0u);
  // Two lines were bad, but only the first is reported.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("COLOUR = blue"), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace kelo::parsers::entrhal_seal
