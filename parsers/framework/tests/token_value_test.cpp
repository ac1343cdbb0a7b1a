/*
 * Checks how device texts and numbers become typed values, how a token files them under a kind or
 * a name, and how the token helper queues tokens. Tables of cases state the expected VARIANT type
 * beside the expected content, because a member of the union means something only for its own
 * type. The queue tests emit through a helper and take the tokens back with PopToken, so the order
 * of the emitting calls fixes the order of the expectations. Emitted text is converted on its
 * first read, which is why several tests overwrite or replace the source before they look at a
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/oleaut/bstr.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_helper.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/whole_sample.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CProcessValueMap;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDate;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSensor;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTimeSpan;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::CTokenValueUpTime;
using kelo::parsers::kTrimLeft;
using kelo::parsers::tvkBatchCount;
using kelo::parsers::tvkBatchId;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDate;
using kelo::parsers::tvkDeviceName;
using kelo::parsers::tvkEndOfRow;
using kelo::parsers::tvkFirmware;
using kelo::parsers::tvkNamedSample;
using kelo::parsers::tvkNop;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkProperty;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSealDailyCount;
using kelo::parsers::tvkSealMarker;
using kelo::parsers::tvkSealTotal;
using kelo::parsers::tvkSealUser;
using kelo::parsers::tvkSealsUntilService;
using kelo::parsers::tvkServiceDate;
using kelo::parsers::tvkStage;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeSpan;
using kelo::parsers::tvkTimeStart;
using kelo::parsers::tvkUpTime;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

TEST(TokenValueTest, SensorTextsReadByTheirSeparator) {
  struct Case {
    const char* text;
    double factor, offset;
    // False means that the value must not be a VT_UI4; the sample column is then not looked at.
    bool stored;
    // The 32 bits as stored. A negative sample shows up as its two's complement, so -1.5 is cut to
    // -1 and expected as 0xFFFFFFFF.
    ULONG sample;
  } cases[] = {
      {"12,5", 10, 0, true, 125},  {"12.5", 10, 0, true, 125},   {"12", 10, 0, true, 120},
      {"1.234,5", 1, 0, false, 0},  {"abc", 10, 0, false, 0},     {"-1.5", 1, 0, true, 0xFFFFFFFFu},
      {"2.5", 2, 1, true, 7},      {"1e30", 1e10f, 0, false, 0},
      // A printed decimal is the count it shows, not one less for its binary
      // fraction; decimals beyond the factor are still cut off.
      {"4.35", 1000, 0, true, 4350},  {"0.29", 100, 0, true, 29},  {"134.6", 10, 0, true, 1346},
      {"1.25", 10, 0, true, 12},      {"-4.35", 1000, 0, true, static_cast<ULONG>(-4350)},
      {"99.99", 100, 0, true, 9999},
      // Read and computed in double precision: a large reading keeps all its
      // digits, and the binary fraction of a decimal one is rounded away.
      {"1.15", 100, 0, true, 115},    {"134.2", 10, 0, true, 1342},   {"16777217", 1, 0, true, 16777217},
      {"1234567.891", 1000, 0, true, 1234567891},                     {"0.3", 10, -0.2, true, 1},
      // What 32 bits hold, signed below zero and unsigned above, and no more:
      // a wrapped sample would be another value.
      {"-2147483648", 1, 0, true, 0x80000000u},  {"4294967295", 1, 0, true, 0xFFFFFFFFu},
      {"-2147483649", 1, 0, false, 0},          {"4294967296", 1, 0, false, 0},
      {"5000000", 1000, 0, false, 0},
  };
  for (const Case& c : cases) {
    CTokenValueSensorString value("Sensor01", c.text, c.factor, c.offset);
    EXPECT_EQ(value.GetValue().vt == VT_UI4, c.stored) << c.text;
    if (c.stored) {
      EXPECT_EQ(value.GetValue().ulVal, c.sample) << c.text;
    }
    // The value stays addressed by name even when its text could not be read; a token then drops
    // it for not being a VT_UI4.
    EXPECT_EQ(value.GetAddressing(), 2);
  }
}

// The binary product of 0.29 and 100 lies slightly below 29 and must still give 29, while 1.999 is
// truly below 2 and must give 1. Negative readings are cut towards zero, so -1.5 gives -1.
TEST(TokenValueTest, AWholeSampleIsTruncatedExceptForTheRoundingOfItsReading) {
  using kelo::parsers::kDoubleReading;
  using kelo::parsers::WholeSample;
  struct Case {
    double reading, factor, sample;
  } cases[] = {
      {4.35, 1000, 4350}, {0.29, 100, 29},  {1.005, 1000, 1005}, {-4.35, 1000, -4350},
      {1.25, 10, 12},     {1.999, 1, 1},    {-1.5, 1, -1},       {0.0, 10, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeSample(c.reading * c.factor, kDoubleReading), c.sample) << c.reading;
}

// Both valid texts name 3 April 2024: the German locale 0x407 reads the day first, the US locale
// 0x409 the month.
TEST(TokenValueTest, DatesUnderTheirLocale) {
  struct Case {
    const char* text;
    LCID locale;
    bool valid;
    int year, month, day;
  } cases[] = {
      {"03.04.2024", 0x407, true, 2024, 4, 3},
      {"04/03/2024", 0x409, true, 2024, 4, 3},
      {"no date", 0x409, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CTokenValueDate value(c.text, c.locale);
    // Stops the test on a mismatch, since reading date from a VARIANT of another type would
    // compare unrelated bytes.
    ASSERT_EQ(value.GetValue().vt == VT_DATE, c.valid) << c.text;
    EXPECT_EQ(value.GetKind(), tvkDate);
    if (!c.valid) continue;
    // Days since 30 December 1899.
    double expected = c.year == 2024 && c.month == 4 && c.day == 3 ? 45385.0 : 0.0;
    // 1 January 2024 is day 45292; 31 + 29 + 31 + 2 days later is 45385. The expected number is
    // worked out for this one date, so a row with another date needs its own.
    EXPECT_DOUBLE_EQ(value.GetValue().date, expected) << c.text;
  }
  CTokenValueTimeStart start("08:30:00", 0x409);
  EXPECT_EQ(start.GetKind(), tvkTimeStart);
  // A time without a date is a fraction of a day, so half past eight is 8.5 / 24.
  EXPECT_NEAR(start.GetValue().date, 8.5 / 24, 1e-9);
}

TEST(TokenValueTest, KindsTextsAndNumbers) {
  // Blanks and tabs go at both ends, while the blank inside the id stays.
  CTokenValueDeviceId id("  SN 4711 \t");
  EXPECT_EQ(std::u16string(id.GetValue().bstrVal), u"SN 4711");
  CTokenValueDeviceId number(4711u);
  EXPECT_EQ(std::u16string(number.GetValue().bstrVal), u"4711");
  // Read as decimal despite the leading zero; as an octal number the 8 would not be a digit.
  CTokenValueCycleCounter counter("0815");
  EXPECT_EQ(counter.GetValue().vt, VT_UI4);
  EXPECT_EQ(counter.GetValue().ulVal, 815u);
  // A text that is no number leaves the value empty instead of 0, so it can be told from a real
  // count of zero.
  CTokenValueCycleCounter bad("x12");
  EXPECT_EQ(bad.GetValue().vt, VT_EMPTY);
  CTokenValueCycleCounter truncated(12.9f);
  EXPECT_EQ(truncated.GetValue().ulVal, 12u);
  CTokenValueText left("  a  ", kTrimLeft);
  EXPECT_EQ(std::u16string(left.GetValue().bstrVal), u"a  ");
  // The literal is split because C is a hexadecimal digit too: written in one piece, the escape
  // would take it in.
  CTokenValueText fromAnsi("134\xB0" "C");
  EXPECT_EQ(std::u16string(fromAnsi.GetValue().bstrVal), u"134\u00B0C");
  // The arguments run from seconds to minutes to hours, and the value is in days: 30 + 2 * 60 + 1
  // * 3600 = 3750 seconds, hence the factor 86400.
  CTokenValueTimeSpan span("30", "2", "1");
  EXPECT_NEAR(span.GetValue().dblVal * 86400, 3750, 1e-6);
  // A null part counts as zero, leaving the one minute.
  CTokenValueTimeSpan missing(nullptr, "1", nullptr);
  EXPECT_NEAR(missing.GetValue().dblVal * 86400, 60, 1e-6);
  // Hours past an int stay what they are, not their low 32 bits.
  CTokenValueTimeSpan long_hours("0", "0", "9999999999");
  EXPECT_DOUBLE_EQ(long_hours.GetValue().dblVal, 9999999999.0 / 24);
  EXPECT_TRUE(CTokenValue(tvkText).IsEmpty());
  // An up-time past 2^32 hundredths keeps its high half, as the token reads it.
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  token->AddValue(CTokenValueUpTime(0x100000002ull));
  // GetULongLong answers 0 for anything but a VT_UI8, so this also proves the stored type.
  EXPECT_EQ(token->ByKind().GetULongLong(tvkUpTime), 0x100000002ull);
}

TEST(TokenValueTest, TokensKeepTheLaterValueOfAKindAndOnlyNumericSamples) {
  CManagedObjectPtr<CTokenGeneric> token(new CTokenGeneric);
  token->AddValue(CTokenValueText("first"));
  token->AddValue(CTokenValueText("second"));
  token->AddValue(CTokenValueSensor("Sensor01", 42));
  // Addressed by name but holding a string: the token must ignore it, because only VT_UI4 values
  // are kept by name.
  CTokenValue namedText("Sensor02");
  namedText.SetValue(CComVariant("x"));
  token->AddValue(namedText);
  token->AddValue(CTokenValue(u""));  // neither kind nor name
  EXPECT_EQ(token->ByKind().GetText(tvkText), u"second");
  // Checked before the lookup below, since at would throw for a missing key.
  ASSERT_EQ(token->ByName().Items().size(), 1u);
  EXPECT_EQ(token->ByName().Items().at("Sensor01"), 42u);
  EXPECT_EQ(token->ByKind().GetULong(tvkText), 0u);  // not a VT_UI4
  EXPECT_FALSE(token->ByKind().Has(tvkRunning));
}

// Adds nothing of its own, so the tests see the behaviour of the base class.
class CHelper : public CTokenHelper {};

TEST(TokenHelperTest, QueueInOrderAndArrays) {
  CHelper helper;
  helper.AddValue(CTokenValueRunning(true));
  // EmitULong queues a token of its own at once, whereas the running value above waits for
  // FlushToken. The counter is therefore popped first, although it was given second.
  helper.EmitULong(tvkCycleCounter, 3);
  helper.FlushToken();
  helper.EmitParameters("{6F997261-A60A-482F-9245-E28D65718E72}", 17, CComVariant(2.5));
  CTokenPtr first = helper.PopToken();
  ASSERT_TRUE(first);
  EXPECT_EQ(AsGeneric(first.Get())->ByKind().GetULong(tvkCycleCounter), 3u);
  CTokenPtr second = helper.PopToken();
  EXPECT_TRUE(AsGeneric(second.Get())->ByKind().Has(tvkRunning));
  CTokenPtr third = helper.PopToken();
  // The pointer leads into the token's own map, so third has to stay alive while parameters is
  // used.
  const VARIANT* parameters = AsGeneric(third.Get())->ByKind().Find(tvkProperty);
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->vt, VT_ARRAY | VT_VARIANT);
  EXPECT_FALSE(helper.PopToken());
}

// Emitted texts are read as their kind's type only when first looked at:
// by then the line they came from has been overwritten.
TEST(TokenHelperTest, EmittedTextsOutliveTheirLine) {
  struct Case {
    int kind;
    const char* text;
    VARTYPE vt;
    // What GetULong must return, thus 0 in each row whose value does not become a VT_UI4.
    ULONG number;
  } cases[] = {
      {tvkText, "  Program 7 ", VT_BSTR, 0},      {tvkCycleCounter, "0042", VT_UI4, 42},
      {tvkCycleCounter, "4x2", VT_EMPTY, 0},      {tvkStage, "", VT_EMPTY, 0},
      {tvkProgramName, "", VT_BSTR, 0},           {tvkTimeSpan, "1.5", VT_R8, 0},
      {tvkText, "Program 7 Universal 134 C", VT_BSTR, 0},  // longer than a short text
      // The values of a seal, each read as its kind's type.
      {tvkSealTotal, "0012", VT_UI4, 12},         {tvkSealsUntilService, "980", VT_UI4, 980},
      {tvkSealDailyCount, "3", VT_UI4, 3},        {tvkBatchCount, "2", VT_UI4, 2},
      {tvkBatchId, "77", VT_UI4, 77},             {tvkEndOfRow, "-1", VT_BOOL, 0},
      {tvkServiceDate, "12/31/2026", VT_DATE, 0}, {tvkSealUser, "Anna", VT_BSTR, 0},
      {tvkFirmware, "2.1", VT_BSTR, 0},           {tvkSealMarker, "*", VT_BSTR, 0},
      {tvkDeviceName, "Seal3", VT_BSTR, 0},
  };
  CHelper helper;
  std::string line;
  for (const Case& c : cases) {
    line = c.text;
    helper.EmitText(c.kind, line.c_str(), kelo::parsers::kLocaleEnUs);
    // Overwrites the characters just handed over; a helper that had kept only the pointer would
    // later read number signs.
    line.assign(64, '#');
  }
  // Comes between the two rounds of cases and must still queue a token, though one without a value
  // by kind. It is popped as unnamed below.
  helper.EmitText(tvkNamedSample, "12", kelo::parsers::kLocaleEnUs);
  // Given with its length the text may sit inside a longer one.
  for (const Case& c : cases) {
    // The tail starts with a digit on purpose: reading past the given length would turn 0042 into
    // 427 instead of 42.
    line = std::string(c.text) + "7 tail";
    helper.EmitText(c.kind, line.data(), std::strlen(c.text), kelo::parsers::kLocaleEnUs);
    line.assign(64, '#');
  }
  for (const Case& c : cases) {
    CTokenPtr token = helper.PopToken();
    ASSERT_TRUE(token);
    const CProcessValueMap& values = AsGeneric(token.Get())->ByKind();
    ASSERT_EQ(values.Items().size(), 1u);
    // Items makes each pending value before it returns, so the type can be checked directly on the
    // entry.
    const auto& [kind, value] = *values.Items().begin();
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(value.vt, c.vt) << c.text;
    EXPECT_TRUE(values.Has(c.kind));
    EXPECT_EQ(values.GetULong(c.kind), c.number) << c.text;
    if (c.vt == VT_BSTR) {
      // Widening character by character is enough here because the texts of the table are plain
      // ASCII.
      EXPECT_EQ(values.GetText(c.kind), std::u16string(c.text, c.text + std::strlen(c.text)));
    }
    if (c.vt == VT_R8) {
      EXPECT_DOUBLE_EQ(value.dblVal, 1.5);
    }
  }
  CTokenPtr unnamed = helper.PopToken();
  ASSERT_TRUE(unnamed);
  EXPECT_TRUE(AsGeneric(unnamed.Get())->ByKind().IsEmpty());
  for (const Case& c : cases) {
    CTokenPtr token = helper.PopToken();
    ASSERT_TRUE(token);
    const CProcessValueMap& values = AsGeneric(token.Get())->ByKind();
    EXPECT_EQ(values.Items().begin()->second.vt, c.vt) << c.text;
    EXPECT_EQ(values.GetULong(c.kind), c.number) << c.text;
    if (c.vt == VT_BSTR) {
      EXPECT_EQ(values.GetText(c.kind), std::u16string(c.text, c.text + std::strlen(c.text)));
    }
  }
  EXPECT_FALSE(helper.PopToken());
}

// Kinds keep ascending order whatever order they come in; a later value of
// a kind replaces an earlier one, also one not yet read.
TEST(TokenHelperTest, KindsAscendAndReplaceUnreadTexts) {
  CProcessValueMap values;
  values.SetText(tvkText, "first", 5, VT_EMPTY, 0);
  values.Set(tvkRunning, CComVariant(true));
  values.SetText(tvkCycleCounter, "9", 1, VT_UI4, kelo::parsers::kLocaleEnUs);
  // Replaces a text that was never read. If the slot still counted as pending, the next read would
  // make the value from first again.
  values.Set(tvkText, CComVariant(u"second"));
  // The other way round: a finished boolean gives way to a text, which then reads as the number
  // 12.
  values.SetText(tvkRunning, "12", 2, VT_UI4, kelo::parsers::kLocaleEnUs);
  std::vector<int> kinds;
  for (const auto& [kind, value] : values.Items()) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int>{tvkRunning, tvkCycleCounter, tvkText}));
  EXPECT_EQ(values.GetULong(tvkRunning), 12u);
  EXPECT_EQ(values.GetULong(tvkCycleCounter), 9u);
  EXPECT_EQ(values.GetText(tvkText), u"second");
}

// A parser may keep a line's values: a copy reads as the original, short
// and long texts alike, and stays whole after the original is changed.
TEST(TokenHelperTest, CopiedValuesReadAsTheOriginal) {
  // Forty characters exceed the 23 that a slot holds in place, so this text goes to the heap while
  // 17 stays inside its slot. Both ways of copying are covered.
  const std::string longText(40, 'x');
  CProcessValueMap values;
  values.SetText(tvkText, longText.c_str(), longText.size(), VT_EMPTY, 0);
  values.SetText(tvkCycleCounter, "17", 2, VT_UI4, kelo::parsers::kLocaleEnUs);
  CProcessValueMap kept = values;
  CProcessValueMap assigned;
  // Gives the target a kind that the source lacks; the assignment has to remove it rather than
  // merge the two maps.
  assigned.SetText(tvkRunning, "1", 1, VT_UI4, kelo::parsers::kLocaleEnUs);
  assigned = values;
  // Changed before either copy has been read, so the copies must own their pending text and cannot
  // share the original's.
  values.SetText(tvkText, "short", 5, VT_EMPTY, 0);
  for (const CProcessValueMap* copy : {&kept, &assigned}) {
    EXPECT_EQ(copy->GetText(tvkText), std::u16string(longText.begin(), longText.end()));
    EXPECT_EQ(copy->GetULong(tvkCycleCounter), 17u);
    EXPECT_FALSE(copy->Has(tvkRunning));
  }
  EXPECT_EQ(values.GetText(tvkText), u"short");
}

#if defined(__SANITIZE_ADDRESS__)
// Released tokens' memory is kept for the next ones; the address checker
// must still catch a token read after its release.
TEST(TokenHelperDeathTest, ATokenReadAfterItsReleaseIsCaught) {
  // In this style the child process runs the test binary anew up to the death test, instead of
  // continuing from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto readAfterRelease = [] {
    CTokenGeneric* raw = nullptr;
    {
      CManagedObjectPtr<CTokenGeneric> token(new CTokenGeneric);
      token->ByKind().SetText(tvkText, "gone", 4, VT_EMPTY, 0);
      // Takes no reference, so the token is released at the end of the inner block and raw is left
      // dangling.
      raw = token.Get();
    }
    // The volatile result keeps the compiler from removing the read that has to be caught.
    volatile bool empty = raw->ByKind().IsEmpty();
    (void)empty;
  };
  // A block kept for reuse is poisoned, one given back to the heap is reported as freed; either
  // report will do.
  EXPECT_DEATH(readAfterRelease(), "use-after-poison|heap-use-after-free");
}
#endif

TEST(TokenHelperTest, TheQueueIsBounded) {
  CHelper helper;
  for (std::size_t i = 0; i < kelo::parsers::kMaxQueuedTokens + 100; ++i) helper.EmitBool(tvkNop, false);
  // The 100 tokens beyond the bound are turned away without an error.
  EXPECT_EQ(helper.GetQueuedCount(), kelo::parsers::kMaxQueuedTokens);
}

// Tokens taken from a queue that never runs empty leave it in order, and
// only the tokens still waiting count against its bound.
TEST(TokenHelperTest, AQueueThatNeverRunsEmptyKeepsItsOrderAndItsBound) {
  CHelper helper;
  helper.EmitULong(tvkCycleCounter, 0);
  helper.EmitULong(tvkCycleCounter, 1);
  // Two tokens are waiting before the loop, and each round adds one and takes one. The token taken
  // is therefore two behind the one just added: with next at 2, number 0 comes out.
  for (ULONG next = 2; next < 5000; ++next) {
    helper.EmitULong(tvkCycleCounter, next);
    CTokenPtr token = helper.PopToken();
    ASSERT_TRUE(token);
    ASSERT_EQ(AsGeneric(token.Get())->ByKind().GetULong(tvkCycleCounter), next - 2);
  }
  EXPECT_EQ(helper.GetQueuedCount(), 2u);
  // Numbers 4998 and 4999 still wait, so the last two of these find the queue full. That 4998 is
  // popped next shows that a full queue refuses new tokens and keeps its oldest.
  for (std::size_t i = 0; i < kelo::parsers::kMaxQueuedTokens; ++i) helper.EmitBool(tvkNop, false);
  EXPECT_EQ(helper.GetQueuedCount(), kelo::parsers::kMaxQueuedTokens);
  EXPECT_EQ(AsGeneric(helper.PopToken().Get())->ByKind().GetULong(tvkCycleCounter), 4998u);
}

}  // namespace
