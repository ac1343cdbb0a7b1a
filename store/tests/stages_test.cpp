// Stages, statistics, calculated values and runtimes: numbered entries
// found by name, counts read once, and the lists found by position.
#include <gtest/gtest.h>

#include <climits>

#include "record_format/stages.h"
#include "store/kelo_store_calculated_values.h"
#include "store/kelo_store_stages.h"
#include "store/tests/measurement_fixture.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

namespace {

class StageTest : public StoreTest {
 protected:
  // A numbered list of count entries, each with its index in property 4.
  CKeloStorage AddList(Section list, Section entry, LPCSTR prefix, ULONG count) {
    // Builds entries in the form the stores search for: the prefix followed by the index as eight
    // hexadecimal digits in capitals, so entry 10 of Stage is Stage0000000A.
    CKeloStorage node = AddSection(root_, list);
    for (ULONG i = 0; i < count; ++i) {
      CKeloStorage child = AddSection(node, kelo::record_format::EntryName(prefix, i), entry);
      SetULong(child, 4, i);
    }
    // The list states its own count in property 4, apart from the children present, so a test can
    // make the two disagree.
    SetULong(node, 4, count);
    return node;
  }
};

// Eleven entries are needed to reach index 10, the first whose name has a letter in it and would
// differ in decimal.
TEST_F(StageTest, StagesAreFoundByTheirNumberedNames) {
  CKeloStoreStages stages(AddList(Section::Stages, Section::Stage, "Stage", 11));
  ASSERT_EQ(stages.GetCount(false), 11u);
  auto tenth = stages.GetStage(10);
  ASSERT_TRUE(tenth);
  EXPECT_STREQ(tenth->GetName(), "Stage0000000A");
  EXPECT_EQ(tenth->GetCode(), 10u);
  EXPECT_TRUE(stages.GetStage(11) == nullptr);

  // A count larger than the entries present gives empty entries, and the
  // count is kept until refreshed.
  SetULong(stages.GetStorage(), 4, 13);
  // The count was read once and is kept; passing true reads property 4 again.
  EXPECT_EQ(stages.GetCount(false), 11u);
  EXPECT_EQ(stages.GetCount(true), 13u);
  // Index 12 lies within the refreshed count of 13, but no child is named Stage0000000C, so the
  // lookup gives null.
  EXPECT_TRUE(stages.GetStage(12) == nullptr);
}

TEST_F(StageTest, StageTextsAndStart) {
  CKeloStorage node = AddSection(root_, "Stage00000000", Section::Stage);
  CKeloStoreStage stage(node);
  // Property 4, the stage code, is still absent, so no line can be chosen. An absent start index
  // reads as 0xFFFFFFFF because 0 is a valid index.
  EXPECT_STREQ(stage.GetText("A\nB"), "");
  EXPECT_EQ(stage.GetStartIndex(), 0xFFFFFFFFu);
  SetULong(node, 4, 1);
  SetULong(node, 5, 120);
  // Code 1 picks the second line, as lines count from 0. Without a list the code itself becomes
  // the text.
  EXPECT_STREQ(stage.GetText("Heat\nHold\nCool"), "Hold");
  EXPECT_STREQ(stage.GetText(nullptr), "1");
  EXPECT_EQ(stage.GetStartIndex(), 120u);
}

TEST(StageLines, LinesOfTheStageNameList) {
  struct Case {
    const char* text;
    LONG line;
    const char* result;
  };
  const Case cases[] = {
      {"A\nB\nC", 1, "B"}, {"A\nB\nC", 7, "C"}, {"A\n\nC", 1, "C"}, {"C", 1, ""},
      {"C", 0, "C"},       {"A\nB\n", 5, ""},   {"A\nB", -1, "B"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CKeloStoreStage::FormatLine(c.line, c.text), c.result) << c.line;
  }
  EXPECT_STREQ(CKeloStoreStage::FormatLine(0, nullptr), "");
}

TEST_F(StageTest, StatisticsFormRowsOfOneEntryPerSensor) {
  CKeloStoreStatistics statistics(AddList(Section::Statistics, Section::Statistic, "Statistic", 14));
  // No sensors means no rows, not a division by zero. With 4 sensors the 14 entries make 14 / 4 =
  // 3 full rows, and the last two entries belong to none.
  EXPECT_EQ(statistics.GetRowCount(0), 0u);
  EXPECT_EQ(statistics.GetRowCount(4), 3u);
  // Row 2 of 4 sensors, sensor 1, is entry 2 * 4 + 1 = 9. Row 3, sensor 2 would be entry 14, one
  // past the last.
  auto entry = statistics.GetStatisticAt(2, 4, 1);
  ASSERT_TRUE(entry);
  EXPECT_STREQ(entry->GetName(), "Statistic00000009");
  EXPECT_TRUE(statistics.GetStatisticAt(3, 4, 2) == nullptr);

  // Absent values.
  EXPECT_EQ(entry->GetStageCode(), 0xFFFFFFFFu);
  // An absent minimum or maximum reads as -1, the same value that a stored 0xFFFFFFFF gives.
  EXPECT_EQ(entry->GetMinimum(), -1);
  EXPECT_EQ(entry->GetMaximum(), -1);
  EXPECT_EQ(entry->GetDuration().GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_STREQ(entry->GetSensorName(), "");
}

// The record keeps minimum and maximum as the unsigned bits of signed raw
// samples; the reader gives them back signed.
TEST_F(StageTest, StatisticsReadTheSignedSamplesTheirBitsHold) {
  struct Case {
    ULONG stored;
    LONG sample;
  };
  // The bits are kept and only their reading changes: 0xFFFFFFFB is 2^32 - 5 and so reads as -5.
  // The last two cases are the ends of the signed range.
  const Case cases[] = {
      {0xFFFFFFFFu, -1}, {0xFFFFFFFBu, -5}, {7u, 7}, {0u, 0}, {0x80000000u, INT_MIN}, {0x7FFFFFFFu, INT_MAX},
  };
  CKeloStoreStatistics statistics(AddList(Section::Statistics, Section::Statistic, "Statistic", 1));
  auto entry = statistics.GetStatistic(0);
  ASSERT_TRUE(entry);
  for (const Case& c : cases) {
    SetULong(entry->GetStorage(), 7, c.stored);
    SetULong(entry->GetStorage(), 8, c.stored);
    EXPECT_EQ(entry->GetMinimum(), c.sample) << c.stored;
    EXPECT_EQ(entry->GetMaximum(), c.sample) << c.stored;
  }
}

TEST_F(StageTest, CalculatedValuesByPositionAndName) {
  CKeloStorage node = AddSection(root_, Section::CalculatedValues);
  AddSection(node, "F0", Section::CalculatedValue);
  AddSection(node, "A0", Section::CalculatedValue);
  CKeloStoreCalculatedValues values(node);
  ASSERT_EQ(values.GetCount(false), 2);
  ASSERT_TRUE(values.GetValue(1));
  // Takes whichever value stands at position 1 and finds it again by its name, so the test does
  // not depend on the order of F0 and A0.
  EXPECT_STREQ(values.GetValue(1)->GetName(), values.GetValueByName(values.GetValue(1)->GetName())->GetName());
  EXPECT_TRUE(values.GetValue(2) == nullptr);
  EXPECT_TRUE(values.GetValueByName("none") == nullptr);
  EXPECT_TRUE(values.GetValueByName(nullptr) == nullptr);

  ASSERT_TRUE(values.SetDefaults());
  EXPECT_EQ(values.GetProperty(3).GetDisplay(), ULONG{spdTitle | spdDevice | spdRecord | spdPrint});
  // A store without a node has nowhere to put the defaults and reports false.
  EXPECT_FALSE(CKeloStoreCalculatedValues().SetDefaults());
}

TEST_F(StageTest, RuntimesAreMadeOnceAndWalked) {
  CKeloStoreRuntimes runtimes(AddSection(root_, Section::Runtimes));
  // GetNext gives null when no walk has been started with GetFirst.
  EXPECT_TRUE(runtimes.GetNext() == nullptr);
  EXPECT_TRUE(runtimes.GetRuntimeByName("Pump", false) == nullptr);
  auto pump = runtimes.GetRuntimeByName("Pump", true);
  ASSERT_TRUE(pump);
  EXPECT_TRUE(CKeloStoreRuntime::IsKindOf(pump->GetStorage()));
  ASSERT_TRUE(runtimes.GetRuntimeByName("Heater", true));
  // Asking again with true finds the existing entry, which is why the count stays at 2.
  EXPECT_STREQ(runtimes.GetRuntimeByName("Pump", true)->GetName(), "Pump");
  EXPECT_EQ(runtimes.GetCount(false), 2);

  int walked = 0;
  for (auto runtime = runtimes.GetFirst(); runtime; runtime = runtimes.GetNext()) ++walked;
  EXPECT_EQ(walked, 2);
  ASSERT_TRUE(runtimes.GetRuntime(1));
  EXPECT_TRUE(runtimes.GetRuntime(2) == nullptr);
}

}  // namespace
}  // namespace kelo::store::test
