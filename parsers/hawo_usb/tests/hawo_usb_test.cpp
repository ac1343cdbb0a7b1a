// The USB sealer's records through the parser: the golden batch records of
// a composed stream however it is cut, what one record decodes to, how the
// cutter frames and resynchronises, and what closes a batch: another
// sealer, operator or kind of report, or the host's request, never time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hawo_usb/hawo_usb_family.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::hawo_usb {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReplayMode;

// The source directory is compiled in, so the fixtures are found whatever directory the tests run
// from. The closing slash matters because file names are appended directly.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/hawo_usb/tests/";

// One sealing as the sealer writes it.
struct Seal {
  // The defaults describe a metric time machine, because type 1 is no speed machine and the force
  // has no decimal point. Tests override single members and rely on the rest staying as they are
  // here.
  ULONG serial = 100;
  ULONG machine_counter = 1;
  ULONG user_counter = 11;
  BYTE machine_type = 1;
  unsigned temperature = 180;
  // BCD in the record's order: day 15, month 06, century 20, year 24, 09:30. The hex digits read
  // as the decimal ones, so minute 34 is written 0x34, not 34.
  BYTE date[6] = {0x15, 0x06, 0x20, 0x24, 0x09, 0x30};
  std::string time_or_speed = "2.5";
  std::string force = "120";
  std::string user = "Derur";
};

// Writes the lowest byte first whatever the host's byte order, mirroring U32At in the decoder: 101
// becomes 65 00 00 00 in hex.
void PutU32(std::string& record, std::size_t at, ULONG value) {
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// At most size - 1 characters: the field keeps its zero byte.
void PutText(std::string& record, std::size_t at, std::size_t size, const std::string& text) {
  // The count replaced equals the length put in, so the record keeps its 54 bytes and later
  // offsets stay valid. "2.5" in the 6-byte field overwrites three bytes and leaves three zeros
  // behind it.
  record.replace(at, std::min(text.size(), size - 1), text.substr(0, size - 1));
}

// Starting from all zeros supplies the end mark at byte 53 and the zero after each text, which no
// later line writes. The temperature goes low byte first: 356 is 0x0164, stored as 64 01.
std::string Record(const Seal& seal) {
  std::string record(kRecordSize, '\0');
  PutU32(record, 0, seal.serial);
  PutU32(record, 4, seal.machine_counter);
  PutU32(record, 8, seal.user_counter);
  record[12] = static_cast<char>(seal.machine_type);
  record[13] = static_cast<char>(seal.temperature & 0xFF);
  record[14] = static_cast<char>(seal.temperature >> 8);
  for (int i = 0; i < 6; ++i) record[15 + i] = static_cast<char>(seal.date[i]);
  PutText(record, 21, 6, seal.time_or_speed);
  PutText(record, 27, 5, seal.force);
  PutText(record, 32, 21, seal.user);
  return record;
}

// Also handed to Replay as the factory, so a replay does not depend on a parser that an earlier
// one has used.
CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<HawoUsbFamily>>(); }

class Sealer : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Sealer() : CParserOnHost(Make(), kelo::parsers::testing::AddFourSensors) {}
  using CParserOnHost::Feed;
  // Declaring this overload alone would hide the base's Feed for raw bytes, which its own body
  // calls; the using-declaration above keeps both visible.
  void Feed(const Seal& seal) { Feed(Record(seal)); }
  HRESULT Request(LONG hint) {
    return Host().Parser()->Request(Host().Transport(), CComVariant(hint), CComVariant(), nullptr);
  }
  // Cut to the minute, the finest unit a seal's date has. Times taken from the clock lose their
  // seconds here too.
  std::string Date(format::DateField field) const {
    return COleDateTime(format::Read(Section(Section::ProcessData), field)).Format("%d.%m.%Y %H:%M").GetString();
  }
};

// Two batches: sealer 100 (a time machine, metric) with two seals, then,
// after bytes that begin no record, sealer 101 (a speed machine reporting
// in imperial units) with two seals, its batch still open at the end.
std::string ComposedBatches() {
  Seal inside;
  Seal hot = inside;
  // Only the counters, the temperature and the minute change. None of them belongs to a batch's
  // identity, so this seal joins the first one's record.
  hot.machine_counter = 2;
  hot.user_counter = 12;
  hot.temperature = 195;
  hot.date[5] = 0x34;
  // The decimal point in the force is what makes this sealer imperial, and type 7 what makes it a
  // speed machine. A temperature of 356 needs both bytes of its field.
  Seal imperial = {.serial = 101, .machine_counter = 7, .user_counter = 1, .machine_type = 7, .temperature = 356,
                   .date = {0x16, 0x06, 0x20, 0x24, 0x10, 0x05}, .time_or_speed = "32.8", .force = "27.5",
                   .user = "Anna"};
  Seal imperial_next = imperial;
  imperial_next.machine_counter = 8;
  imperial_next.user_counter = 2;
  imperial_next.temperature = 360;
  imperial_next.date[5] = 0x07;
  imperial_next.time_or_speed = "33";
  // The ".0" is needed: "26" would read as metric and open a third record. The speed "33" may go
  // without a point, since only the force decides the units.
  imperial_next.force = "26.0";
  // The explicit length keeps the zero byte after XYZ, where a string built from the literal alone
  // would stop before it. The cutter drops bytes through that zero, which puts the next record at
  // the front of its buffer.
  return Record(inside) + Record(hot) + std::string("XYZ\0", 4) + Record(imperial) + Record(imperial_next);
}

std::vector<std::string> ReplayBatches(const std::string& stream, ReplayMode mode, std::size_t split) {
  return kelo::parsers::testing::Replay(Make, stream, mode, split, 0, 0, kelo::parsers::testing::AddFourSensors)
      .records;
}

TEST(HawoUsb, TheComposedBatchesGiveTheGoldenRecordsHoweverTheStreamIsCut) {
  const std::string stream =
      kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/two_batches.bin", ComposedBatches());
  // 4 * 54 + 4 = 220 bytes: four records and the four bytes between the batches.
  ASSERT_EQ(stream.size(), 4 * kRecordSize + 4);
  // The second batch is open until the parser is let go, which ends it as
  // not complete.
  const std::vector<std::string> whole = ReplayBatches(stream, ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 2u);
  const std::string golden = kFolder + "golden/two_batches.dump";
  const std::string joined = whole[0] + "----\n" + whole[1];
  // With KELO_UPDATE_GOLDEN set, the file is rewritten and closed before the next line reads it,
  // so that comparison then only checks the new output against itself. Look through the changed
  // golden file before keeping it. Binary mode keeps line ends from being translated.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << joined;
  EXPECT_EQ(joined, kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(ReplayBatches(stream, ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  // Offsets 54, 108, 112 and 166: the second record, the stray bytes, and the third and fourth
  // records. These are the boundaries at which a cut is most likely to upset the framing.
  const std::vector<std::size_t> record_starts = {kRecordSize, 2 * kRecordSize, 2 * kRecordSize + 4,
                                                 3 * kRecordSize + 4};
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream, record_starts)) {
    // The assertion ends the test at the first cut that differs, rather than repeating one failure
    // for each later cut.
    ASSERT_EQ(ReplayBatches(stream, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

// The values of the golden batches, read from the records themselves.
TEST(HawoUsb, EachBatchHoldsItsSealsTimesUnitsAndResult) {
  // The first batch, closed by the other sealer's seal.
  {
    Sealer first;
    first.Feed(ComposedBatches());
    // A record counts from its first seal on, so the batch that is still open is the second of the
    // two.
    ASSERT_EQ(first.Records(), 2u);
    EXPECT_EQ(first.LinkState(), kLinkRecording) << "the second batch stays open";

    const CKeloStorage record = first.Host().Records()[0];
    const CKeloStorage data = kelo::parsers::testing::SectionOf(record, Section::ProcessData);
    // Stage 1 marks a batch closed as complete; one ended by a reset gets 2.
    EXPECT_EQ(static_cast<ULONG>(format::Read(data, format::process_data::kStage)), 1u);
    EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)).Format("%d.%m.%Y %H:%M"),
              "15.06.2024 09:30");
    EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kEnd)).Format("%d.%m.%Y %H:%M"),
              "15.06.2024 09:34");
    const std::string dump = kelo::parsers::testing::DumpStorage(record);
    // The bytes are single-byte Western text, 0xE9 for e acute and 0xB0 for the degree sign. A
    // literal is split wherever the next letter is a hex digit: without the split before "e", "C"
    // or "F", the escape would swallow that letter and give another value.
    const std::string lines[] = {
        "Op\xE9rateur: Derur\n\n",
        "N\xB0. de s\xE9rie (G)N\xB0. de s\xE9rie (U)   Temp.     Press      Dur\xE9" "e. Heure           \n",
        "1         11        180.0 \xB0" "C   120.0 N       2.5 s 15.06.2024 09:30\n",
        "2         12        195.0 \xB0" "C   120.0 N       2.5 s 15.06.2024 09:34\n",
    };
    for (const std::string& line : lines) EXPECT_NE(dump.find(DumpedText(line)), std::string::npos) << line;
    // Type 8 is VT_BSTR: the number that the token holds as VT_UI4 is stored in the record as
    // text.
    EXPECT_NE(dump.find("property 10 vt 8 = 100\n"), std::string::npos) << "the sealer's serial number";
  }

  // The second batch: a speed machine in imperial units, closed by the
  // host's request.
  Sealer second;
  second.Feed(ComposedBatches());
  // Closing the open batch must not start another, hence still two records below.
  ASSERT_EQ(second.Request(1), S_OK);
  ASSERT_EQ(second.Records(), 2u);
  EXPECT_EQ(second.Stage(), 1u);
  EXPECT_EQ(second.Date(format::process_data::kStart), "16.06.2024 10:05");
  EXPECT_EQ(second.Date(format::process_data::kEnd), "16.06.2024 10:07");
  EXPECT_EQ(second.Text(format::information::kDeviceId, Section::Information), "101");
  // Samples are in tenths, whether the device sent a number or a text: 356 degrees gives 3560,
  // "27.5" gives 275 and "33" gives 330.
  EXPECT_EQ(second.Samples("Sensor01"), (std::vector<LONG>{3560, 3600}));
  EXPECT_EQ(second.Samples("Sensor02"), (std::vector<LONG>{275, 260}));
  EXPECT_EQ(second.Samples("Sensor04"), (std::vector<LONG>{328, 330}));
  const CKeloStorage sensors = second.Section(Section::Sensors);
  EXPECT_FALSE(sensors.GetStorage("Sensor03").IsValid()) << "a speed machine reports no sealing time";
  // The limits are in whole units, unlike the samples: the sample 3560 stands for 356.0, inside
  // 100 to 500.
  struct Range {
    const char* sensor;
    double minimum;
    double maximum;
    ULONG unit;
  } ranges[] = {{"Sensor01", 100, 500, 1}, {"Sensor02", 0, 50, 1}, {"Sensor04", 0, 120, 3}};
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.sensor);
    const CKeloStorage sensor = sensors.GetStorage(range.sensor);
    // No expected limit is -1, whereas 0 is one, so a limit left unfilled cannot pass for a real
    // 0.
    double minimum = -1, maximum = -1;
    ASSERT_TRUE(sensor.GetProperty(format::sensor::kRange.id, sofNoCreate).GetRangeDouble(minimum, maximum));
    EXPECT_EQ(minimum, range.minimum);
    EXPECT_EQ(maximum, range.maximum);
    EXPECT_EQ(sensor.GetProperty(format::sensor::kUnit.id, sofNoCreate).GetValueULong(), range.unit);
  }
  const std::string dump = second.Dump();
  const std::string lines[] = {
      "Op\xE9rateur: Anna\n\n",
      "N\xB0. de s\xE9rie (G)N\xB0. de s\xE9rie (U)   Temp.     Press     Vitesse Heure           \n",
      "7         1         356.0 \xB0" "F  27.5 lbf 32.8 ft/min 16.06.2024 10:05\n",
      "8         2         360.0 \xB0" "F  26.0 lbf 33.0 ft/min 16.06.2024 10:07\n",
  };
  for (const std::string& line : lines) EXPECT_NE(dump.find(DumpedText(line)), std::string::npos) << line;
}

// Each case alters the default seal. The three bad dates are stopped by different checks: 0x0A by
// its low digit of 10, the 31st of February by the calendar, and minute 0x60 by the range, since
// its digits are valid BCD.
TEST(HawoUsb, ARecordDecodesToItsValuesAndSamples) {
  struct Case {
    const char* name;
    std::function<void(Seal&)> change;
    const char* sealed_at;  // null: no date
    bool imperial;
    // In tenths, as are the two values below. The 16-bit case, 0x1234, is 4660 degrees and gives
    // 46600, which comes out only if both bytes are read in the right order.
    LONG temperature;
    // Empty means that no sample is stored at all, which differs from a sample of 0.
    std::optional<LONG> force;
    const char* time_or_speed_sensor;
    std::optional<LONG> time_or_speed;
  } cases[] = {
      {"metric time machine", [](Seal&) {}, "15.06.2024 09:30", false, 1800, 1200, kTimeSensor, 25},
      {"imperial force", [](Seal& s) { s.force = "12.5"; }, "15.06.2024 09:30", true, 1800, 125, kTimeSensor, 25},
      {"speed machine 3", [](Seal& s) { s.machine_type = 3; s.time_or_speed = "10"; }, "15.06.2024 09:30", false,
       1800, 1200, kSpeedSensor, 100},
      {"speed machine 9", [](Seal& s) { s.machine_type = 9; }, "15.06.2024 09:30", false, 1800, 1200, kSpeedSensor,
       25},
      {"a digit that is no BCD", [](Seal& s) { s.date[1] = 0x0A; }, nullptr, false, 1800, 1200, kTimeSensor, 25},
      {"the 31st of February", [](Seal& s) { s.date[0] = 0x31; s.date[1] = 0x02; }, nullptr, false, 1800, 1200,
       kTimeSensor, 25},
      {"minute 60", [](Seal& s) { s.date[5] = 0x60; }, nullptr, false, 1800, 1200, kTimeSensor, 25},
      {"a force that is no number", [](Seal& s) { s.force = "ab"; }, "15.06.2024 09:30", false, 1800, std::nullopt,
       kTimeSensor, 25},
      {"a 16-bit temperature", [](Seal& s) { s.temperature = 0x1234; }, "15.06.2024 09:30", false, 0x1234 * 10,
       1200, kTimeSensor, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seal seal;
    c.change(seal);
    const std::string record = Record(seal);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(record.data());
    // The constructor's precondition. It holds for the force "ab" too, because framing looks at
    // the zero bytes and not at what the texts say.
    ASSERT_TRUE(IsWholeRecord(bytes));
    const CTokenHawoUsbSeal token(bytes);
    EXPECT_EQ(token.GetKind(), kKindSeal);
    EXPECT_EQ(token.Values().Find(kSerialNumber)->ulVal, 100u);
    EXPECT_EQ(token.Values().Find(kUserCounter)->ulVal, 11u);
    EXPECT_EQ(stream::TextOf(token.Values().Find(kOperator)), "Derur");
    const std::optional<COleDateTime> sealed = token.SealedAt();
    EXPECT_EQ(sealed ? std::string(sealed->Format("%d.%m.%Y %H:%M").GetString()) : "none",
              c.sealed_at != nullptr ? c.sealed_at : "none");
    // The record has no seconds. The date has been through a double counting days, and the trip
    // back must not land on second 59 of the minute before.
    if (sealed) EXPECT_EQ(sealed->GetSecond(), 0);
    EXPECT_EQ(token.IsImperial(), c.imperial);
    EXPECT_EQ(token.Values().Find(kImperialTemperature)->bVal, c.imperial ? 1 : 0);
    EXPECT_EQ(token.Sample(kTemperatureSensor), c.temperature);
    EXPECT_EQ(token.Sample(kForceSensor), c.force);
    EXPECT_EQ(token.TimeOrSpeedSensor(), std::string(c.time_or_speed_sensor));
    EXPECT_EQ(token.Sample(c.time_or_speed_sensor), c.time_or_speed);
    // Comparing addresses is enough here, since the cases hold the very constants compared
    // against.
    const char* other = c.time_or_speed_sensor == kTimeSensor ? kSpeedSensor : kTimeSensor;
    EXPECT_EQ(token.Sample(other), std::nullopt);
  }
}

// Nothing is dropped before 54 bytes are there, even if zeros are among them. In the bad-mark case
// bytes 0 to 10 go, and the 43 left are too few for another try.
TEST(HawoUsb, TheCutterTakesWholeRecordsAndDropsUpToTheNextZeroByte) {
  const std::string record = Record(Seal{});
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t tokens;
    std::size_t left;
  } cases[] = {
      {"53 bytes wait", record.substr(0, 53), 0, 53},
      {"53 bytes and a zero", record.substr(0, 53) + std::string(1, '\0'), 1, 0},
      {"an end mark that is no zero: up to the zero at 10",
       [] {
         std::string bad(kRecordSize, 'x');
         bad[10] = '\0';
         bad[53] = 5;
         return bad;
       }(),
       0, kRecordSize - 11},
      {"no zero byte", std::string(200, 'x'), 0, 0},
      {"garbage ending in a zero, then a record", std::string("XYZ\0", 4) + record, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParseDataHawoUsb cutter;
    ASSERT_TRUE(cutter.Append(reinterpret_cast<const BYTE*>(c.bytes.data()), static_cast<unsigned>(c.bytes.size())));
    std::size_t tokens = 0;
    while (CTokenPtr token = cutter.NextToken(nullptr)) {
      EXPECT_EQ(token->GetKind(), kKindSeal);
      EXPECT_EQ(stream::TextOf(token->GetValues()->Find(kOperator)), "Derur");
      ++tokens;
    }
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(cutter.GetLength(), c.left);
  }
}

// What ends a batch, under the frozen clock. Each step feeds a seal, lets
// time pass (ticking once), or sends a request; then the records so far
// and whether the last is still open are checked.
TEST(HawoUsb, WhatClosesABatch) {
  constexpr ULONGLONG kHour = 60 * 60 * 1000;
  enum Kind { kSeal, kWait, kRequest };
  struct Step {
    Kind kind;
    ULONGLONG amount;  // ms to wait, or the request's integer
    Seal seal;
    std::size_t records;
    ULONG link;
  };
  constexpr ULONG kOpen = kLinkRecording;
  constexpr ULONG kClosed = kLinkConnected;
  const Seal same;
  const Seal other_user = {.user = "Anna"};
  const Seal other_serial = {.serial = 101};
  const Seal imperial = {.force = "27.5"};
  const Seal speed = {.machine_type = 7};
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"another operator, sealer, unit or machine kind",
       {{kSeal, 0, same, 1, kOpen}, {kSeal, 0, other_user, 2, kOpen}, {kSeal, 0, other_serial, 3, kOpen},
        {kSeal, 0, imperial, 4, kOpen}, {kSeal, 0, speed, 5, kOpen}, {kSeal, 0, same, 6, kOpen}}},
      {"a request with 1, not 2",
       {{kSeal, 0, same, 1, kOpen}, {kRequest, 2, same, 1, kOpen}, {kRequest, 1, same, 1, kClosed},
        {kRequest, 1, same, 1, kClosed}}},
      {"no silence, not even past the day's end",
       {{kSeal, 0, same, 1, kOpen}, {kWait, kHour, same, 1, kOpen}, {kWait, 25 * kHour, same, 1, kOpen},
        {kSeal, 0, same, 1, kOpen}, {kWait, 400 * kHour, same, 1, kOpen}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sealer sealer;
    int number = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++number));
      switch (step.kind) {
        case kSeal: sealer.Feed(step.seal); break;
        case kWait: sealer.Wait(step.amount); break;
        // S_OK is expected throughout: a 2 leaves the batch open, and a 1 with no batch open adds
        // no record.
        case kRequest: EXPECT_EQ(sealer.Request(static_cast<LONG>(step.amount)), S_OK); break;
      }
      EXPECT_EQ(sealer.Records(), step.records);
      EXPECT_EQ(sealer.LinkState(), step.link);
    }
  }
  // A batch held over days keeps every seal, in one record, until the host
  // closes it.
  Sealer sealer;
  sealer.Feed(Seal{});
  sealer.Wait(30 * kHour);
  // A new machine counter does not end a batch, and neither do the 30 hours before it.
  sealer.Feed(Seal{.machine_counter = 2});
  ASSERT_EQ(sealer.Request(1), S_OK);
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_EQ(sealer.Samples("Sensor01"), (std::vector<LONG>{1800, 1800}));
  EXPECT_EQ(sealer.Stage(), 1u);
}

// A batch closed by the request is complete; the clock stands in for the
// times of seals without a date.
TEST(HawoUsb, ABatchClosedByTheRequestIsCompleteAndSealsWithoutADateTakeTheClock) {
  Sealer sealer;
  Seal undated;
  // A seal without a date still counts: only the batch's times lack it.
  undated.date[0] = 0xFF;
  sealer.Feed(undated);
  sealer.Wait(5000);
  sealer.Feed(undated);
  ASSERT_EQ(sealer.Request(1), S_OK);
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_EQ(sealer.Stage(), 1u);
  // Read after the request, with the clock still where the wait left it: the end is now and the
  // start, at the first seal, 5 seconds earlier. Subtracting before formatting also covers a start
  // that falls in the previous minute.
  const COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(sealer.Date(format::process_data::kStart),
            std::string((now - COleDateTimeSpan(0, 0, 0, 5)).Format("%d.%m.%Y %H:%M").GetString()));
  EXPECT_EQ(sealer.Date(format::process_data::kEnd), std::string(now.Format("%d.%m.%Y %H:%M").GetString()));
  EXPECT_NE(sealer.Dump().find(DumpedText("2.5 s ***")), std::string::npos);
}

// A reset while a batch is open ends it as not complete.
TEST(HawoUsb, AResetEndsAnOpenBatchAsCancelled) {
  Sealer sealer;
  sealer.Feed(Seal{});
  // Nothing but the reset ends this batch, so the stage of 2 comes from it.
  ASSERT_EQ(sealer.Host().Parser()->Reset(), S_OK);
  ASSERT_EQ(sealer.Records(), 1u);
  EXPECT_EQ(sealer.Stage(), 2u);
}

}  // namespace
}  // namespace kelo::parsers::hawo_usb
