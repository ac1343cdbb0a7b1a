/*
 * Drives a small sealing printer, defined here, through the generic sealing recording state and
 * checks the records that come out. The assembly turns each matched input line into token values;
 * the states, guided by the configuration's columns, indicator and limits, turn those into table
 * rows, failure marks and record ends. The tests then read text, stage and end time back from the
 * host's records. Device settings must be in storage before the parser is attached, and the tests
 * that depend on the time of day advance the host's clock before they feed or tick.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_assembly_regex.h"
#include "parsers/framework/token_value.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/com_object.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

using kelo::parsers::CComParser;
using kelo::parsers::CComParserObject;
using kelo::parsers::CGenericConfigExt;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CParseFilterCtrl;
using kelo::parsers::CParserEvents;
using kelo::parsers::CState;
using kelo::parsers::CStatesGeneric;
using kelo::parsers::CStoreDevice;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSensor;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::tvkProgramName;

namespace {

using namespace kelo::parsers;
using namespace kelo::parsers::sealing;
using namespace kelo::parsers::testing;
using kelo::parsers::text_table::CCaptionText;
using kelo::parsers::text_table::CTextKey;
using kelo::parsers::IParser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace format = kelo::record_format;
namespace text_table = kelo::parsers::text_table;

// These keys tie the values the assembly adds to the columns and limits that look them up, so both
// sides must use the same constant; a value under another key would reach neither its column nor
// its limit.
constexpr char kTemperature[] = "{5E0A1C2B-0000-4000-8000-00000000A001}";
constexpr int kSealNumberKind = 31;
constexpr int kFaultKind = 33;

// Sets the type tag and the matching union member by hand, which is sound because a new variant is
// empty and holds nothing to release.
CComVariant UI4(ULONG value) {
  CComVariant v;
  v.vt = VT_UI4;
  v.ulVal = value;
  return v;
}

// A sealer that prints "SEAL <number> <tenths of a degree> <fault> [program]"
// for every seal, "PART <tenths>" for a reading between seals and "END".
class CSealerConfig : public CGenericConfigExt {
 public:
  explicit CSealerConfig(CComParser* parser) : CGenericConfigExt(parser) {}
  UINT GetStateNamesStringId() const override { return 1104; }
  CManagedObjectPtr<CState> CreateRecordingState() override {
    return MakeManagedAs<CState, CStateRecordingGenericSealing>(this);
  }

  void DefineTextColumns(text_table::CTextColumns* columns) override {
    columns->AddColumn(CTextKey(static_cast<long>(kSealNumberKind)), CCaptionText("No"), 3, "", text_table::kValueCount,
                       text_table::kAlignRight, 0, "");
    // The factor 0.1 scales only what is printed: a raw 1805 appears as 180.5, while the limits
    // below compare the raw tenths.
    columns->AddColumn(CTextKey(kTemperature), CCaptionText("Temp"), 3, kelo::text::FromUtf16(u"\u00b0C"),
                       text_table::kValueNumber, text_table::kAlignRight, 0.1, "");
    columns->AddColumn(CTextKey(kFailureMarkerKey), CCaptionText(""), 1, "", text_table::kValueText, 0, 0, "");
  }
  void DefineRecordIndicator(text_table::CRecordIndicator* indicator) override {
    indicator->AddEntry(CTextKey(static_cast<long>(tvkProgramName)), CCaptionText("Program"),
                        text_table::kValueText, 0, "");
  }
  void DefineRecordLimits(text_table::CRecordLimits* limits) override {
    // In raw tenths, so 170.0 to 190.0 degrees: 1805 passes, 1950 puts a mark in its seal's row
    // and fails the record without ending it.
    limits->SetRange(CTextKey(kTemperature), UI4(1700), UI4(1900), kFailureMarksSeal);
    // With a maximum of 0 every nonzero fault ends the record, and such a seal gets no mark in its
    // row.
    limits->SetMaximum(CTextKey(static_cast<long>(kFaultKind)), UI4(0), kFailureEndsRecord);
  }
};

class CSealerAssembly : public CTokenAssemblyRegEx {
 public:
  explicit CSealerAssembly(CComParser* parser) : CTokenAssemblyRegEx(kNoLimit, parser) {
    // The space before the program sits in the optional uncaptured part, so "SEAL 1 1805 0 Wrap A"
    // gives the groups 1, 1805, 0 and "Wrap A", and a line without a program still matches.
    AddExpression("^SEAL (\\d+) (\\d+) (\\d+)(?: (.+))?$", kSeal);
    AddExpression("^PART (\\d+)$", kPart);
    AddExpression("^END$", kEnd);
  }

  // Relies on the captured groups arriving before group 0: they are only stored, and the call for
  // the whole match then builds the token from them.
  void OnMatch(const char* text, int id, int group) override {
    if (group > 0) {
      groups_[group] = text;
      return;
    }
    // END has no groups and carries no reading, so it leaves before the shared sensor code below,
    // which would otherwise convert an empty string.
    if (id == kEnd) {
      EmitValue(CTokenValueRunning(false));
      return;
    }
    if (id == kSeal) {
      AddValue(CTokenValueRunning(true));
      AddValue(Number(kSealNumberKind, groups_[1]));
      AddValue(Number(kFaultKind, groups_[3]));
      AddValue(CTokenValueSucceeded(true));
      // Looking up group 4 creates an empty entry when the line had no program, so the test works
      // whether or not the group was delivered.
      if (!groups_[4].empty()) AddValue(CTokenValueProgramName(groups_[4].c_str()));
      CTokenValue end(kEndOfRowKind);
      end.SetValue(CComVariant(true));
      AddValue(end);
    }
    // Shared by both readings: the temperature is group 2 of a SEAL line but group 1 of a PART
    // line. It is added after the end-of-row value, yet belongs to the same row because everything
    // is flushed as one token.
    AddValue(CTokenValueSensor(kTemperature, std::stoul(groups_[id == kSeal ? 2 : 1])));
    FlushToken();
    // Without this a program name would stay in group 4 and be repeated by the next seal that
    // names none.
    groups_.clear();
  }

 private:
  enum { kSeal = 1, kPart, kEnd };
  // The expressions let only digits through, so std::stoul can fail only on a number too large for
  // unsigned long, for which it throws.
  static CTokenValue Number(int kind, const std::string& text) {
    CTokenValue value(kind);
    value.SetValue(UI4(std::stoul(text)));
    return value;
  }
  std::map<int, std::string> groups_;
};

class CSealerParser : public CComParser {
 public:
  explicit CSealerParser(CParserEvents* events) : CComParser(events) {
    SetStates(new CStatesGeneric(new CSealerConfig(this)));
    SetParseData(new CParseDataExt(new CSealerAssembly(this), new CParseFilterCtrl(1, nullptr)));
  }
  void GetClsidString(CString& out) const override { out = "{5E0A1C2B-0000-4000-8000-00000000A000}"; }
  // Uses a second configuration, separate from the one the states hold, so the store device's
  // columns come from the same definitions without sharing an object.
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    CManagedObjectPtr<CSealerConfig> config(new CSealerConfig(this));
    return config->CreateStoreDevice(holder);
  }
};

using CComSealerParser = CComParserObject<CSealerParser, IParser>;

// The rule names a zone at offset zero without daylight saving, so the hours the tests give do not
// depend on the machine's own zone.
std::shared_ptr<const kelo::sys::TimeZone> Utc() {
  kelo::sys::ZoneRule rule;
  kelo::sys::ZoneRule::Parse("UTC0", &rule);
  return kelo::sys::MakeRuleTimeZone(rule);
}

class SealingRecordingTest : public ::testing::Test {
 protected:
  // Seals per record and the time of day a record ends, as the device's
  // sealing section holds them (none for a negative count or hour).
  void Attach(long seals_per_record, int end_hour = -1) {
    CKeloStorage misc = host_.Device().CreateStorage(format::SectionName(format::Section::SealMisc));
    misc.SetClass(format::SectionClass(format::Section::SealMisc));
    // Zero is written like any other count; only a negative one leaves the property out. The same
    // goes for the hour, where 0 means midnight.
    if (seals_per_record >= 0) misc.GetProperty(kSealsPerRecordProperty).SetValueULong(seals_per_record, false, true);
    if (end_hour >= 0) {
      COleDateTime time;
      // A failed assertion here returns from this helper only, and the calling test carries on.
      ASSERT_EQ(time.SetTime(end_hour, 0, 0), 0);
      misc.GetProperty(kRecordEndTimeProperty).SetValueDate(time, false, true);
    }
    CComPtr<CComSealerParser> object = MakeComObject<CComSealerParser>();
    ASSERT_TRUE(object);
    // The interface pointer is written straight into parser_, which must still be empty, so attach
    // once per test. It keeps the object alive after the local pointer is gone.
    object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser_));
    ASSERT_EQ(host_.Attach(parser_.Get()), S_OK);
  }

  // The record's raw text.
  std::string Text(std::size_t record) const {
    CKeloStorage data = SectionOf(host_.Records().at(record), format::Section::StreamData);
    CKeloStream stream = data.GetStream(format::SectionName(format::Section::StreamData));
    // The stream's size is in bytes and its text is UTF-16, hence the halving here and the
    // doubling in the read; an empty stream is not read at all.
    std::u16string text(stream.GetSize() / 2, u'\0');
    if (!text.empty()) stream.Read(text.data(), static_cast<ULONG>(text.size() * 2), 0);
    return kelo::text::FromUtf16(text);
  }
  ULONG FinalStage(std::size_t record) const {
    return format::Read(SectionOf(host_.Records().at(record), format::Section::ProcessData),
                        format::process_data::kStage);
  }
  COleDateTime End(std::size_t record) const {
    return format::Read(SectionOf(host_.Records().at(record), format::Section::ProcessData),
                        format::process_data::kEnd);
  }
  // Advances the clock to that local time of the test's day (1 March 2024)
  // or of a later one.
  void AdvanceTo(int day, int hour, int minute) {
    COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime then(2024, 3, day, hour, minute, 0);
    // The target must not lie before the current time, since the result is unsigned. Adding 0.5
    // rounds to the nearest millisecond, as date differences are floating point: 19:00 to 17:59
    // the next day is 82,740,000 ms.
    host_.Clock().Advance(static_cast<ULONGLONG>((then - now).GetTotalSeconds() * 1000 + 0.5));
  }

  // Declaration order matters: code page and zone are in force before the host is built, and on
  // destruction the parser is released first, then the host, and only then are both restored.
  kelo::text::testing::ScopedAnsiCodePage page_{kelo::text::kCodePageWindows1252};
  kelo::sys::ScopedTimeZoneOverride zone_{Utc()};
  CTestHost host_;
  CComPtr<IParser> parser_;
};

// The batch's table: header, rule and rows.
std::string Table(const std::vector<std::string>& rows) {
  // The rule is 18 dashes: columns of 3, 8 and 1 characters plus two separators of 3. The 8 is the
  // length of "180.5 °C".
  std::string text = " No |     Temp |  \n" + std::string(3 + 8 + 1 + 2 * 3, '-') + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// A seal's row: its number, the temperature as shown and the failure mark.
std::string Row(const char* number, const char* temperature, bool failed = false) {
  // Nothing is padded here, so callers pass the number already filled to three characters and the
  // temperature with its decimal.
  return std::string(number) + " | " + temperature + " " + kelo::text::FromUtf16(u"\u00b0C") + " | " +
         (failed ? "*" : " ");
}

TEST_F(SealingRecordingTest, ThreeSealsPerRecordAndTheFourthStartsTheNext) {
  Attach(3);
  host_.Feed("SEAL 1 1805 0 Wrap A\r\nSEAL 2 1750 0\r\nSEAL 3 1810 0\r\nSEAL 4 1820 0\r\n");
  ASSERT_EQ(host_.Records().size(), 2u);
  // The program name stands above the table of the record whose seal gave it; seal 4 names none,
  // and the second record shows no such line.
  EXPECT_EQ(Text(0), "Program: Wrap A\n\n\n" +
                         Table({Row("  1", "180.5"), Row("  2", "175.0"), Row("  3", "181.0")}));
  EXPECT_EQ(FinalStage(0), format::process_data::kStageCompleted);
  // The next record has its own header above its first row.
  EXPECT_EQ(Text(1), Table({Row("  4", "182.0")}));
  EXPECT_EQ(host_.GetLinkState(), kLinkRecording);
}

TEST_F(SealingRecordingTest, AFailedSealIsMarkedAndFailsTheRecordForGood) {
  Attach(-1);
  // With no seal count set, only END closes this record. The values 1950 and 1600 lie on either
  // side of the permitted range.
  host_.Feed("SEAL 1 1805 0\r\nSEAL 2 1950 0\r\nPART 1600\r\nSEAL 3 1800 0\r\nEND\r\n");
  ASSERT_EQ(host_.Records().size(), 1u);
  // A reading between seals adds no row and does not count; the seal after
  // the failed one said it succeeded, the record still failed.
  EXPECT_EQ(Text(0), Table({Row("  1", "180.5"), Row("  2", "195.0", true), Row("  3", "180.0")}));
  EXPECT_EQ(FinalStage(0), format::process_data::kStageCancelled);
  EXPECT_EQ(host_.GetLinkState(), kLinkConnected);
}

TEST_F(SealingRecordingTest, AValueThatEndsTheRecordStartsTheNextWithItsSeal) {
  Attach(-1);
  host_.Feed("SEAL 1 1805 0\r\nSEAL 2 1805 7\r\nSEAL 3 1805 0\r\n");
  // The seal that violates the limit ends the batch before it and, still
  // violating it, the one it opened after it.
  ASSERT_EQ(host_.Records().size(), 3u);
  EXPECT_EQ(Text(0), Table({Row("  1", "180.5")}));
  EXPECT_EQ(Text(1), Table({Row("  2", "180.5")}));
  EXPECT_EQ(Text(2), Table({Row("  3", "180.5")}));
}

TEST_F(SealingRecordingTest, TheBatchEndsAtTheConfiguredTimeOfTheNextDay) {
  Attach(-1, 18);
  AdvanceTo(1, 19, 0);
  host_.Feed("SEAL 1 1805 0\r\n");
  ASSERT_EQ(host_.Records().size(), 1u);
  // Silence through the night: the time-out starts over until 18:00.
  AdvanceTo(2, 17, 59);
  host_.Tick();
  EXPECT_EQ(host_.GetLinkState(), kLinkRecording);
  host_.Feed("SEAL 2 1805 0\r\n");
  // The first seal after 18:00 is the next batch's.
  AdvanceTo(2, 18, 1);
  host_.Feed("SEAL 3 1805 0\r\n");
  ASSERT_EQ(host_.Records().size(), 2u);
  EXPECT_EQ(Text(0), Table({Row("  1", "180.5"), Row("  2", "180.5")}));
  // The record's end is the moment the late seal arrived, 18:01, not the configured 18:00.
  EXPECT_EQ(End(0), COleDateTime(2024, 3, 2, 18, 1, 0));
  EXPECT_EQ(Text(1), Table({Row("  3", "180.5")}));
  // A timer tick after the next 18:00 ends that batch without a seal.
  AdvanceTo(3, 17, 59);
  host_.Tick();
  EXPECT_EQ(host_.GetLinkState(), kLinkRecording);
  AdvanceTo(3, 18, 2);
  host_.Tick();
  EXPECT_EQ(host_.GetLinkState(), kLinkConnected);
  EXPECT_EQ(End(1), COleDateTime(2024, 3, 3, 18, 2, 0));
  EXPECT_EQ(host_.Records().size(), 2u);
}

TEST_F(SealingRecordingTest, ARequestEndsTheRecord) {
  Attach(-1);
  host_.Feed("SEAL 1 1805 0\r\n");
  EXPECT_EQ(host_.RequestEnd(), S_OK);
  EXPECT_EQ(host_.GetLinkState(), kLinkConnected);
  // Ending on request is not a cancellation: the only seal succeeded, so the record counts as
  // completed.
  EXPECT_EQ(FinalStage(0), format::process_data::kStageCompleted);
}

TEST_F(SealingRecordingTest, TheRecordsAreTheSameWhereverTheInputIsCut) {
  const std::string input = "SEAL 1 1805 0 Wrap A\r\nSEAL 2 1950 0\r\nPART 1600\r\nSEAL 3 1810 0\r\nSEAL 4 1820 0\r\n";
  // Each replay gets a new parser, so no buffered bytes or open record carry over from one cut to
  // the next.
  auto parser = [] {
    CComPtr<CComSealerParser> object = MakeComObject<CComSealerParser>();
    CComPtr<IParser> p;
    if (object) object->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&p));
    return p;
  };
  auto device = [](CTestHost& host) {
    CKeloStorage misc = host.Device().CreateStorage(format::SectionName(format::Section::SealMisc));
    misc.SetClass(format::SectionClass(format::Section::SealMisc));
    misc.GetProperty(kSealsPerRecordProperty).SetValueULong(3, false, true);
  };
  ReplayResult whole = Replay(parser, input, ReplayMode::kWhole, 0, 10, 0, {}, device);
  ASSERT_EQ(whole.records.size(), 2u);
  // Makes sure the reference run really holds the marked row, since the comparisons below would
  // also pass if all runs were wrong in the same way.
  EXPECT_NE(whole.records[0].find(DumpedText(Row("  2", "195.0", true) + "\n")), std::string::npos);
  ReplayResult bytes = Replay(parser, input, ReplayMode::kByteByByte, 0, 10, 0, {}, device);
  EXPECT_EQ(bytes.records, whole.records);
  for (std::size_t split : kelo::parsers::testing::CutPositions(input)) {
    ReplayResult cut = Replay(parser, input, ReplayMode::kSplitAt, split, 10, 0, {}, device);
    ASSERT_EQ(cut.records, whole.records) << split;
  }
}

}  // namespace
