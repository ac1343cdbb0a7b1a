// The stored layout of a record as parsers write it: every section's class
// and name, the entry names and the named counters. A change here breaks
// every record file already written.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "parsers/framework/record_layout.h"
#include "parsers/framework/store_stages.h"

namespace {

using namespace kelo::parsers::layout;

// Expected values are spelled out as literals rather than taken from the layout header, so an edit
// there fails here instead of being followed silently.
TEST(RecordLayoutTest, SectionsKeepTheirClassesAndNames) {
  struct Row {
    RecordSection section;
    const char* classId;
    // Null where the layout gives the section no name; such sections are identified here by class
    // alone.
    const char* name;
  };
  const Row rows[] = {
      {RecordSection::DeviceInformation, "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}", nullptr},
      {RecordSection::Connection, "{30AD2539-6998-4344-A544-3F5748E35875}", nullptr},
      {RecordSection::ProtocolParameters, "{F004006B-EAF6-4949-BBB4-28632F2AA68A}", nullptr},
      {RecordSection::Sensors, "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}", nullptr},
      {RecordSection::ProcessData, "{6F997261-A60A-482F-9245-E28D65718E72}", "0020.ProcessData"},
      {RecordSection::StreamData, "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}", "StreamData"},
      {RecordSection::Stages, "{ECD3EB02-1C7E-434D-ACF5-57056508DAF6}", "Stages"},
      {RecordSection::Statistics, "{4307E36A-A256-4023-8F09-D9D0E5698948}", "Statistics"},
      {RecordSection::CalculatedValues, "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}", "0202.CalculatedValues"},
      {RecordSection::Counters, "{861B3466-A13E-4180-BA53-71A4E055DC7B}", nullptr},
      {RecordSection::Accessories, "{CAA4FA01-C7AA-4417-9206-46A34419BE5A}", "Accessories"},
      {RecordSection::Loads, "{7856A719-7AB1-453D-BE8E-2FD1AFCD75A8}", "Loads"},
      {RecordSection::Lines, "{73A4B843-DC1F-47C1-B051-4FFE29B5C9C5}", "0203.Lines"},
      {RecordSection::TimeLine, "{D12743A6-D8D2-453B-B23D-46BF5ED737E5}", "0209.TimeLine"},
  };
  // A section added to the layout without a row here fails at this count, so the table above has
  // to grow with it.
  ASSERT_EQ(AllSections().size(), std::size(rows));
  for (const Row& row : rows) {
    const SectionLayout& section = GetSection(row.section);
    // The entry must carry the section it was asked for, which catches a lookup that returns a
    // neighbour's entry.
    EXPECT_EQ(section.section, row.section);
    EXPECT_STREQ(section.classId, row.classId);
    // Compares only whether both have a name; the text is compared below when both do, so a name
    // missing on one side is reported once, with the class to identify the row.
    EXPECT_EQ(section.name == nullptr, row.name == nullptr) << row.classId;
    if (row.name != nullptr && section.name != nullptr) {
      EXPECT_STREQ(section.name, row.name);
    }
  }
  // These classes belong to none of the sections in the table above, so each is checked through
  // its own accessor. The comparison is case-sensitive.
  EXPECT_STREQ(DeviceClass(), "{13A66127-23AF-4680-867E-3C06B57F0887}");
  EXPECT_STREQ(StageEntryClass(), "{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}");  // lower case as stored
  EXPECT_STREQ(StatisticEntryClass(), "{DE241832-D3F4-4204-8A5B-734403C913EF}");
  EXPECT_STREQ(AccessoryEntryClass(), "{9BE0744D-166C-4A3B-8716-1F1547A0602C}");
  EXPECT_STREQ(LoadEntryClass(), "{52055AF0-97F5-44A0-BAE4-3A1C8BF98FAB}");
  EXPECT_STREQ(RuntimesClass(), "{A3B69064-5016-4134-9979-CCA594BA398A}");
  EXPECT_STREQ(RuntimeEntryClass(), "{0FB0B4B7-994E-4451-BADE-749A82AFE5A6}");
  EXPECT_STREQ(kCounterTotalRunTime, "U0eapu3oCvcru5shIm5jaev0Dg");
  EXPECT_STREQ(kCounterCycles, "X1n2kb01VsjjevksIb0pefjfRh");
}

// Entry names end in a zero-based index of eight hex digits, so the eleventh stage has index 10
// and is Stage0000000A.
TEST(RecordLayoutTest, EntriesAreNumberedInUpperCaseHex) {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CStoreStages stages;
  stages.Attach(root.CreateStorage("Stages"));
  // The first sample is twice the code, so storing the two values in each other's property would
  // show: index 10 gives 10 and 20.
  for (ULONG i = 0; i < 11; ++i) ASSERT_TRUE(stages.AddStage(i, i * 2));
  EXPECT_EQ(stages.GetCount(), 11u);
  CKeloStorage eleventh = stages.GetStorage("Stage0000000A");
  ASSERT_TRUE(eleventh.IsValid());
  EXPECT_EQ(eleventh.GetProperty(entries::kStageCode).GetValueULong(), 10u);
  EXPECT_EQ(eleventh.GetProperty(entries::kStageFirstSample).GetValueULong(), 20u);
  CStoreStatistics statistics;
  statistics.Attach(root.CreateStorage("Statistics"));
  // A minimum above the maximum marks a sensor without samples. The refused call uses up no
  // number, so the next entry is still Statistic00000000.
  EXPECT_FALSE(statistics.AddSensorStatistics("Sensor01", 4, INT_MAX, INT_MIN, 0.0));  // no sample seen
  EXPECT_TRUE(statistics.AddSensorStatistics("Sensor01", 4, -3, 9, 0.5));
  // A negative minimum is stored as its 32-bit two's complement pattern: -3 reads back unsigned as
  // 0xFFFFFFFD.
  EXPECT_EQ(statistics.GetStorage("Statistic00000000").GetProperty(entries::kStatisticMinimum).GetValueULong(),
            0xFFFFFFFDu);
}

}  // namespace
