/*
 * Checks the stage that prints a record's measured values as a table, and the stage that prints
 * the software information. Records come from a fixed sample or from a shape that sets the number
 * of sensors, stages and samples; the record is bound first, then the stage is added, and PrintAll
 * runs the page loop. The tests then read the texts of each page and the result code the sink kept
 * for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/print_stage_information.h"
#include "export/stages/print_stage_values.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/tests/stage_test_support.h"
#include "export/stages/testing/process_record_builder.h"

namespace kelo::layout {

using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

using test::CRecordFile;
using test::CStageTestProcess;
using test::TextsOf;

TEST(ValuesStage, TheEdgeRecordPrintsTheTimeAndBothSensors) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(test::BuildEdgeRecord(file).GetUnknown()));
  auto stage = MakeManaged<CPrintStageValues>(1010, nullptr, nullptr, nullptr);
  ASSERT_TRUE(process.AddStage(stage));
  // Asked for before any page is laid out, so the count does not depend on printing.
  EXPECT_EQ(stage->GetChannelCount(), 2u);
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  // The channel heads a sensor with its unit number as the record stores it.
  const std::vector<std::string> expected = {
      "Date/Time", "1 (0)", "2 (1)",
      "21.03.2024 10:15:00", "25.0", "101.3",  "21.03.2024 10:16:30", "60.5",  "10.2",
      "21.03.2024 10:17:30", "98.0", "150.8",  "21.03.2024 10:18:30", "70.1",  "10.4",
      "21.03.2024 10:19:30", "110.2", "200.6", "21.03.2024 10:20:10", "121.4", "210.3",
      "21.03.2024 10:22:00", "134.1", "304.0", "21.03.2024 10:25:30", "134.5", "305.1",
      "21.03.2024 10:30:00", "90.0", "20.5"};
  EXPECT_EQ(TextsOf(printed.pages[0]), expected);
  // Nine rows fit on one page, so the same result reports a full page, a finished stage and the
  // last page.
  EXPECT_EQ(printed.results[0], kPrintPageFull | kPrintStageFinished | kPrintLastPage);
}

struct ValuesTest : ::testing::Test {
  // Builds a record of the given shape, prints its values and answers the pages; the channel count
  // is handed out only if the caller passes a place for it.
  test::PrintedPages Print(const test::ProcessRecordShape& shape, size_t* channels = nullptr) {
    CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      test::AddProcessDevice(root, shape);
    });
    // EXPECT and not ASSERT, because gtest's fatal checks compile only in functions that return
    // void.
    EXPECT_TRUE(process.SetRecord(record.GetUnknown()));
    auto stage = MakeManaged<CPrintStageValues>(1010, nullptr, nullptr, nullptr);
    EXPECT_TRUE(process.AddStage(stage));
    if (channels) *channels = stage->GetChannelCount();
    return test::PrintAll(process);
  }
  CRecordFile file;
  CStageTestProcess process;
};

TEST_F(ValuesTest, OnlyChannelClassesOfSensorsWithValuesArePrinted) {
  test::ProcessRecordShape shape;
  shape.sensors = 5;
  shape.stages = 2;
  // A malformed class, a creatable class that is no channel (the category
  // manager) and a channel without values are all left out.
  shape.channel_classes = {test::kSensorChannelClass, "{not a class}", "{0002E005-0000-0000-C000-000000000046}",
                           test::kSensorChannelClass, test::kSensorChannelClass};
  // Counts sensors from 0. Classes 1 and 2 are rejected and sensor 3 has no values, so sensors 0
  // and 4 remain and are headed 1 and 2.
  shape.empty_sensors = {3};
  size_t channels = 0;
  test::PrintedPages printed = Print(shape, &channels);
  EXPECT_EQ(channels, 2u);
  ASSERT_EQ(printed.pages.size(), 1u);
  const std::vector<std::string> texts = TextsOf(printed.pages[0]);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"Date/Time", "1 (C)", "2 (C)"}))
      << "numbered by their place among the kept channels";
}

TEST_F(ValuesTest, WithoutChannelsTheStageIsSkipped) {
  test::ProcessRecordShape shape;
  shape.channel_classes = {"", ""};
  test::PrintedPages printed = Print(shape);
  EXPECT_TRUE(printed.pages.empty());
  // The sink records every result but keeps a page only if its result is not negative, so there is
  // a result to read here although no page exists.
  EXPECT_EQ(printed.results.front(), kPrintNothingPlaced | kPrintLastPage);
}

TEST_F(ValuesTest, ALongTableFillsBlocksAcrossThePagesAndRepeatsTheLastRow) {
  test::ProcessRecordShape shape;
  shape.sensors = 1;
  shape.stages = 1;
  shape.samples = 400;
  shape.channel_classes = {test::kSensorChannelClass};
  test::PrintedPages printed = Print(shape);
  ASSERT_GE(printed.pages.size(), 2u);
  std::vector<std::vector<std::string>> times;
  for (const std::string& page : printed.pages) {
    std::vector<std::string> page_times;
    int headings = 0;
    for (const std::string& text : TextsOf(page)) {
      // A time such as "21.03.2024 10:15:00" has 19 characters and a dot at index 2, which sets it
      // apart from headings and values. The length is tested first, so index 2 exists.
      if (text.size() == 19 && text[2] == '.') page_times.push_back(text);
      headings += text == "Date/Time" ? 1 : 0;
    }
    EXPECT_GT(headings, 1) << "blocks side by side, each with its heading";
    times.push_back(page_times);
  }
  // Each later page opens with the last row of the page before, which is counted once. Pages of
  // 150, 150 and 102 rows would give 150 + 149 + 101 = 400.
  size_t rows = times[0].size();
  for (size_t p = 1; p < times.size(); ++p) {
    EXPECT_EQ(times[p].front(), times[p - 1].back()) << "page " << p + 1;
    rows += times[p].size() - 1;
  }
  EXPECT_EQ(rows, 400u) << "every row once, apart from the repeated ones";
  // Masks out the other bits, since the last page may or may not be full.
  EXPECT_EQ(printed.results.back() & (kPrintStageFinished | kPrintLastPage), kPrintStageFinished | kPrintLastPage);
}

// If the only row on a page were the repeated one, printing would never get past it. The run has
// to reach the last page, with at least one new row per page and so at most five pages for five
// samples.
TEST_F(ValuesTest, APageThatHoldsOneRowStillMovesOn) {
  test::ProcessRecordShape shape;
  shape.sensors = 1;
  shape.stages = 1;
  shape.samples = 5;
  shape.channel_classes = {test::kSensorChannelClass};
  // Builds the record itself, because Print always uses the default page size.
  CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
    test::AddProcessDevice(root, shape);
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageValues>(1010, nullptr, nullptr, nullptr)));
  // A body so low and narrow that one block of the heading and one row is
  // all a page takes.
  test::PrintedPages printed = test::PrintAll(process, CRenderRectangle(0, 0, 60, 56));
  EXPECT_EQ(printed.run.end, CPrintRun::End::kLastPage);
  EXPECT_LE(printed.pages.size(), 5u);
}

TEST(InformationStage, TheSoftwareBlockOrNothing) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(test::BuildEdgeRecord(file).GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageInformation>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_EQ(TextsOf(printed.pages[0]).front(), "Software Information");

  // A process without a record still accepts the stage, but prints no page.
  CStageTestProcess unbound;
  ASSERT_TRUE(unbound.AddStage(MakeManaged<CPrintStageInformation>(nullptr, nullptr, nullptr)));
  EXPECT_TRUE(test::PrintAll(unbound).pages.empty());
}

}  // namespace
}  // namespace kelo::layout
