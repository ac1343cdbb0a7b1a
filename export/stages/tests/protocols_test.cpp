#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/print_stage_protocols.h"
#include "export/stages/tests/edge_record.h"
#include "export/stages/tests/record_builder.h"

namespace kelo::layout {
namespace {

using test::CRecordFile;
using test::CStageTestProcess;
using test::TextsOf;

TEST(ProtocolsStage, TheEdgeRecordPrintsItsStagesStatisticsAndLegend) {
  CRecordFile file;
  CStageTestProcess process;
  ASSERT_TRUE(process.SetRecord(test::BuildEdgeRecord(file).GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  // Each table: its title, the heading row with the empty filler column
  // last, then its rows. The sensors are headed by their number and unit.
  const std::vector<std::string> expected = {
      "Stage", "", "Date/Time", "1 (0)", "2 (1)", "",
      "Vacuum 1", "21.03.2024 10:16:30", "60.5", "10.2", "",
      "Steam 1", "21.03.2024 10:17:30", "98.0", "150.8", "",
      "Vacuum 2", "21.03.2024 10:18:30", "70.1", "10.4", "",
      "Steam 2", "21.03.2024 10:19:30", "110.2", "200.6", "",
      "Heating", "21.03.2024 10:20:10", "121.4", "210.3", "",
      "Sterilization", "21.03.2024 10:22:00", "134.1", "304.0", "",
      "Drying", "21.03.2024 10:30:00", "90.0", "20.5", "",
      "End", "21.03.2024 10:30:00", "90.0", "20.5", "",
      "Statistics", "Stage", "Duration", "1 (min)", "1 (max)", "2 (min)", "2 (max)", "",
      "Vacuum 1", "00:01:00", "60.5", "60.5", "10.2", "10.2", "",
      "Steam 1", "00:01:00", "98.0", "98.0", "150.8", "150.8", "",
      "Vacuum 2", "00:01:00", "70.1", "70.1", "10.4", "10.4", "",
      "Steam 2", "00:00:40", "110.2", "110.2", "200.6", "200.6", "",
      "Heating", "00:01:50", "121.4", "121.4", "210.3", "210.3", "",
      "Sterilization", "00:08:00", "134.1", "134.5", "304.0", "305.1", "",
      // The golden dump names no properties: the unit and type columns of
      // the legend have empty headings.
      "Legend", "Index", "Name", "", "", "",
      "1", "Chamber temperature", "0", "", "",
      "2", "Chamber pressure", "1", "", ""};
  EXPECT_EQ(TextsOf(printed.pages[0]), expected);
  EXPECT_EQ(printed.results[0], kPrintPageFull | kPrintStageFinished | kPrintLastPage);
}

}  // namespace
}  // namespace kelo::layout
