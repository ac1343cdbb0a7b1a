/*
 * Checks how limits judge values and how the outcomes add up. The first test runs a table of
 * limits, each with a sequence of values, against a fresh CRecordLimits. The second keeps one
 * object with several keys and follows its result and failure words, which gather bits from call
 * to call until ClearResult or ClearFailure empties them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/tests/test_variants.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"

namespace {

using namespace kelo::parsers::text_table;
using namespace kelo::parsers::text_table::testing;
using kelo::corelib::CManagedObjectPtr;

// One value to check, with the result bits expected for it alone and the failure word expected
// after it.
struct Step {
  CComVariant value;
  ULONG result;
  ULONG failure;
};

// The steps run in order on one object, since a "must not change" limit judges a value by the one
// before it.
struct LimitCase {
  const char* name;
  std::function<void(CRecordLimits&)> define;
  std::vector<Step> steps;
};

TEST(RecordLimitsTest, EachValueGetsItsResultAndViolationsTheFailureBits) {
  const CTextKey key(-1L);
  const DATE end = COleDateTime(2024, 3, 2, 18, 0, 0);
  const double second = 1.0 / 86400;
  const CComVariant end_date = DateOf(end);
  // A value equal to a lone maximum or minimum gives 0, neither inside nor violated, while a range
  // counts its ends as inside. In the range 5 to 10, the value 12 gives both bits: it meets the
  // lower end and breaks the upper one. After a change from 7 to 8, a second 8 is no change, even
  // as a double.
  const LimitCase cases[] = {
      {"maximum", [&](CRecordLimits& l) { l.SetMaximum(key, UI4(10), 1); },
       {{UI4(9), kLimitInside, 0}, {UI4(10), 0, 0}, {UI4(11), kLimitViolated, 1}}},
      {"minimum", [&](CRecordLimits& l) { l.SetMinimum(key, CComVariant(5.0), 2); },
       {{CComVariant(4.0), kLimitViolated, 2}, {CComVariant(6.0), kLimitInside, 0}, {UI4(5), 0, 0}}},
      {"range", [&](CRecordLimits& l) { l.SetRange(key, UI4(5), UI4(10), 3); },
       {{UI4(7), kLimitInside, 0}, {UI4(5), kLimitInside, 0}, {UI4(12), kLimitInside | kLimitViolated, 3}}},
      {"must not change", [&](CRecordLimits& l) { l.SetConstant(key, 2); },
       {{UI4(7), 0, 0}, {UI4(7), 0, 0}, {UI4(8), kLimitChanged, 2}, {CComVariant(8.0), 0, 0}}},
      {"number texts in the C form", [&](CRecordLimits& l) { l.SetMaximum(key, UI4(10), 1); },
       {{CComVariant(" 9.5 "), kLimitInside, 0}, {CComVariant("10,5"), kLimitViolated, 1}}},
      {"what cannot be compared violates", [&](CRecordLimits& l) { l.SetRange(key, UI4(0), UI4(10), 1); },
       {{CComVariant("n/a"), kLimitViolated, 1}, {CComVariant(), kLimitViolated, 1}}},
      {"text limits compare as texts", [&](CRecordLimits& l) { l.SetMinimum(key, CComVariant("B"), 1); },
       {{CComVariant("C"), kLimitInside, 0}, {CComVariant("A"), kLimitViolated, 1}, {CComVariant("B"), 0, 0}}},
      {"an empty limit is none", [&](CRecordLimits& l) { l.SetMaximum(key, CComVariant(), 1); },
       {{UI4(1000), 0, 0}}},
      {"times", [&](CRecordLimits& l) { l.SetMaximum(key, end_date, 1); },
       {{DateOf(end - second), kLimitInside, 0}, {DateOf(end), 0, 0}, {DateOf(end + second), kLimitViolated, 1}}},
  };
  for (const LimitCase& c : cases) {
    // All cases share one key, so each needs its own object to start without limits or remembered
    // values.
    CManagedObjectPtr<CRecordLimits> limits(new CRecordLimits());
    c.define(*limits);
    // This also holds for the case with an empty limit: the key counts as known, and its checks
    // succeed with result 0.
    ASSERT_TRUE(limits->HasLimits(key)) << c.name;
    int index = 0;
    for (const Step& step : c.steps) {
      // Without this, the bits of an earlier step would still be in the failure word.
      limits->ClearFailure();
      // 99 is not an expected result, so a Check that left the variable alone would fail the
      // comparison.
      ULONG result = 99;
      EXPECT_TRUE(limits->Check(key, step.value, &result)) << c.name;
      EXPECT_EQ(result, step.result) << c.name << " " << index;
      EXPECT_EQ(limits->GetKeyResult(key), step.result) << c.name << " " << index;
      EXPECT_EQ(limits->GetFailure(), step.failure) << c.name << " " << index;
      ++index;
    }
  }
}

TEST(RecordLimitsTest, CountsAndTimesAndTheAccumulatedWords) {
  CManagedObjectPtr<CRecordLimits> limits(new CRecordLimits());
  limits->SetMaximum(CTextKey(-1L), UI4(3), 1);
  const DATE end = COleDateTime(2024, 3, 2, 18, 0, 0);
  const CComVariant end_date = DateOf(end);
  limits->SetMaximum(CTextKey(-2L), end_date, 1);
  limits->SetMinimum(CTextKey(20L), UI4(100), 2);
  EXPECT_FALSE(limits->HasLimits(CTextKey(7L)));
  // A key without limits answers false and adds nothing to the result word.
  EXPECT_FALSE(limits->Check(CTextKey(7L), UI4(1)));
  EXPECT_EQ(limits->GetResult(), 0u);

  EXPECT_TRUE(limits->CheckCount(CTextKey(-1L), 3));
  EXPECT_EQ(limits->GetFailure(), 0u);
  EXPECT_TRUE(limits->CheckTime(CTextKey(-2L), end - 1.0 / 24));
  EXPECT_EQ(limits->GetResult(), kLimitInside);
  limits->Check(CTextKey(20L), UI4(99));
  EXPECT_EQ(limits->GetFailure(), 2u);
  // 4 exceeds the maximum of 3 and adds bit 1 to the 2 already there, which makes 3.
  limits->CheckCount(CTextKey(-1L), 4);
  EXPECT_EQ(limits->GetFailure(), 3u);
  EXPECT_EQ(limits->GetResult(), kLimitInside | kLimitViolated);
  limits->ClearResult();
  limits->ClearFailure();
  EXPECT_EQ(limits->GetResult(), 0u);
  EXPECT_EQ(limits->GetFailure(), 0u);
  limits->CheckTime(CTextKey(-2L), end + 1.0 / 24);
  EXPECT_EQ(limits->GetFailure(), 1u);
  // A key's failure bits are the OR of every limit set on it.
  limits->SetConstant(CTextKey(20L), 8);
  limits->ClearFailure();
  // 50 is below the minimum of 100, and the bits 2 and 8 together make 10.
  limits->Check(CTextKey(20L), UI4(50));
  EXPECT_EQ(limits->GetFailure(), 10u);
}

}  // namespace
