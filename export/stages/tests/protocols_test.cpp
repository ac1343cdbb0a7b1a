/*
 * Checks the tables of the protocols stage: stages, statistics, sensor legend and indicators. Most
 * tests print a whole record and search the flat list of texts TextsOf gives, where the empty
 * filler cell at the end of a row serves as the row's end mark. Two tests ask a data source
 * directly, calling Load on it before they read titles and cells, with no page involved. The
 * fixture shares one record file and one process within a test, while tests that loop over cases
 * create their own for each round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/print_data_source_indicator.h"
#include "export/stages/print_data_source_stages.h"
#include "export/stages/print_stage_report.h"
#include "store/kelo_store_calculated_values.h"
#include "export/stages/print_stage_protocols.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/tests/stage_test_support.h"
#include "export/stages/testing/process_record_builder.h"
#include "export/stages/testing/record_builder.h"

namespace kelo::layout {

using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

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
      "Drying", "00:00:00", "90.0", "90.0", "20.5", "20.5", "",
      // The golden dump names no properties: the unit and type columns of
      // the legend have empty headings.
      "Legend", "Index", "Name", "", "", "",
      "1", "Chamber temperature", "0", "", "",
      "2", "Chamber pressure", "1", "", ""};
  // The times in the list agree with each other: a duration is the gap to the next stage's time,
  // as in Heating from 10:20:10 to 10:22:00 with 00:01:50. "End" has a row among the stages but
  // none in the statistics.
  EXPECT_EQ(TextsOf(printed.pages[0]), expected);
  // One page holds the entire stage, so the full, finished and last flags all fall on it.
  EXPECT_EQ(printed.results[0], kPrintPageFull | kPrintStageFinished | kPrintLastPage);
}

// Minimum and maximum are stored as the bits of signed samples: negative
// samples print as negative values, not as samples near 2^32. The first
// sensor of the first stage shows tenths of its raw samples.
TEST(ProtocolsStage, NegativeStatisticsPrintAsNegativeValues) {
  struct Case {
    ULONG minimum, maximum;  // as stored
    const char* shown_minimum;
    const char* shown_maximum;
  };
  // Read as signed numbers, 0xFFFFFFFF is -1 and prints as -0.1 in tenths; 0xFFFFFFFB is -5 and
  // prints as -0.5. In the first case the stored minimum is greater than the maximum, and both are
  // expected in their own columns, not swapped.
  const Case cases[] = {
      {0xFFFFFFFFu, 0xFFFFFFFEu, "-0.1", "-0.2"},
      {0xFFFFFFFFu, 7u, "-0.1", "0.7"},
      {0xFFFFFFFBu, 0xFFFFFFFFu, "-0.5", "-0.1"},
      // The lowest sample that is a value (the one below it means none).
      {0x80000001u, 0x7FFFFFFFu, "-214748364.7", "214748364.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown_minimum + std::string(" ") + c.shown_maximum);
    CRecordFile file;
    CStageTestProcess process;
    // The callback changes values in a tree that already has the device and its statistics: it
    // looks them up and creates nothing.
    const CKeloStorage record = test::BuildEdgeRecord(file, [&](const CKeloStorage& root) {
      const CKeloStorage first =
          root.GetStorage(JoinSectionPath(kSectionDevice, "{4307E36A-A256-4023-8F09-D9D0E5698948}").GetString())
              .GetStorage("Statistic00000000");
      ASSERT_TRUE(first.IsValid());
      // Property 7 holds the minimum and 8 the maximum. With sofNoCreate a missing property makes
      // the assertion fail instead of being added where the stage might not read it.
      ASSERT_TRUE(first.GetProperty(7, kelo::storage::sofNoCreate).SetValueULong(c.minimum, false, true));
      ASSERT_TRUE(first.GetProperty(8, kelo::storage::sofNoCreate).SetValueULong(c.maximum, false, true));
    });
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
    // at(0) throws if nothing was printed, where an index would read past the end.
    const std::vector<std::string> texts = TextsOf(test::PrintAll(process).pages.at(0));
    // The second sensor's 10.2 is left as the record has it, which shows that the change touched
    // the first sensor alone.
    const std::vector<std::string> row = {"Vacuum 1", "00:01:00", c.shown_minimum, c.shown_maximum, "10.2", "10.2"};
    // Looks for the six texts as one unbroken run, so the values must stand in the same row and in
    // this order.
    EXPECT_NE(std::search(texts.begin(), texts.end(), row.begin(), row.end()), texts.end())
        << ::testing::PrintToString(texts);
  }
}

// The texts of a page that head a table (its title) and those of its
// heading rows, found by the title texts the test process gives.
std::vector<std::string> HeadingsOf(const std::vector<std::string>& texts, const std::string& first_column) {
  // Gives one string for each text equal to first_column, made of the texts after it up to the
  // next empty one. "Statistics", "Stage", "Duration", "1 (min)", "1 (max)", "" gives
  // "Stage|Duration|1 (min)|1 (max)|". A heading that is itself empty ends the string early, so
  // the legend gives just "Index|Name|".
  std::vector<std::string> headings;
  // The last text has nothing after it and is passed over; i + 1 also keeps an empty list from
  // wrapping the unsigned size.
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i] == first_column) {
      std::string row;
      for (size_t j = i + 1; j < texts.size() && texts[j] != ""; ++j) row += texts[j] + "|";
      headings.push_back(row);
    }
  }
  return headings;
}

struct ProtocolsTest : ::testing::Test {
  // Meant for one call per test: it sets the record and adds a stage to the shared process, so a
  // second call would find the first stage still there.
  test::PrintedPages Print(const test::ProcessRecordShape& shape, const CRenderRectangle& page = test::kPage) {
    CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      test::AddProcessDevice(root, shape);
    });
    // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(process.SetRecord(record.GetUnknown()));
    EXPECT_TRUE(process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
    return test::PrintAll(process, page);
  }

  // Declared before the process and so destroyed after it: the record's file is still there while
  // the process is taken down.
  CRecordFile file;
  CStageTestProcess process;
};

TEST_F(ProtocolsTest, ManySensorsAreSplitIntoColumnGroups) {
  test::ProcessRecordShape shape;
  // 20 sensors make two stage tables of 18 and 2 sensors, and three statistics tables of 9, 9 and
  // 2, as each sensor takes two columns there.
  shape.sensors = 20;
  shape.stages = 2;
  // The page is large enough for all five tables and the legend, so the groups can be checked
  // without page breaks and repeated headings.
  test::PrintedPages printed = Print(shape, CRenderRectangle(0, 0, 3000, 2000));
  ASSERT_EQ(printed.pages.size(), 1u);
  const std::vector<std::string> texts = TextsOf(printed.pages[0]);
  std::string first_group = "Date/Time|";
  for (int s = 1; s <= 18; ++s) first_group += std::to_string(s) + " (C)|";
  // The stage tables head their first column with the empty text.
  std::vector<std::string> stage_headings;
  // HeadingsOf does not work for these tables: the cell after "Stage" is empty and would end the
  // row at once. The search matches "Stage", "" and "Date/Time" in a row and collects from the
  // third text on.
  for (size_t i = 0; i + 2 < texts.size(); ++i) {
    if (texts[i] == "Stage" && texts[i + 1] == "" && texts[i + 2] == "Date/Time") {
      std::string row;
      for (size_t j = i + 2; j < texts.size() && texts[j] != ""; ++j) row += texts[j] + "|";
      stage_headings.push_back(row);
    }
  }
  EXPECT_EQ(stage_headings, (std::vector<std::string>{first_group, "Date/Time|19 (C)|20 (C)|"}));

  std::vector<std::string> statistics_headings = HeadingsOf(texts, "Statistics");
  // An assertion, since index 2 is read next.
  ASSERT_EQ(statistics_headings.size(), 3u) << "sensors 1-9, 10-18, 19-20; no fourth group";
  EXPECT_EQ(statistics_headings[2], "Stage|Duration|19 (min)|19 (max)|20 (min)|20 (max)|");
  // A position of 0 means that the heading row starts with this text.
  EXPECT_EQ(statistics_headings[0].rfind("Stage|Duration|1 (min)|1 (max)|", 0), 0u);
  EXPECT_NE(statistics_headings[0].find("|9 (max)|"), std::string::npos);
  // Together with the line above, this fixes the end of the first group: sensor 9 is in it and
  // sensor 10 is not.
  EXPECT_EQ(statistics_headings[0].find("10 (min)"), std::string::npos);
}

TEST_F(ProtocolsTest, ALongTableGoesOnUnderItsTitleAndHeadingOnEveryPage) {
  test::ProcessRecordShape shape;
  shape.sensors = 1;
  shape.stages = 60;
  // Statistics rows begin with the stage name as well and would be counted among the rows below.
  shape.statistics = false;
  // All 60 stages get code 3, so they share the name "Stage 3" and can be counted by that single
  // text.
  shape.codes.assign(60, 3);
  test::PrintedPages printed = Print(shape);
  ASSERT_GE(printed.pages.size(), 3u);
  int rows = 0;
  for (size_t p = 0; p < printed.pages.size(); ++p) {
    const std::vector<std::string> texts = TextsOf(printed.pages[p]);
    // The last page is left out of the check, because it need not begin with the stage table: the
    // legend follows that table.
    if (p + 1 < printed.pages.size()) {
      ASSERT_GE(texts.size(), 5u);
      // The title and heading are repeated at the top of the page, with the empty first heading
      // between them at index 1.
      EXPECT_EQ(texts[0], "Stage") << "page " << p + 1;
      EXPECT_EQ(texts[2], "Date/Time") << "page " << p + 1;
    }
    for (const std::string& text : texts) rows += text == "Stage 3" ? 1 : 0;
  }
  EXPECT_EQ(rows, 60) << "every stage once, none lost or doubled at a page break";
}

TEST_F(ProtocolsTest, TablesWithoutDataAreLeftOut) {
  // A stage's code picks its name from the list, counted from 0: in "Idle, End, Start, Run" code 1
  // is "End" and code 3 is "Run". A record whose one stage has code 1 gets no stage table, while
  // one with code 3 does.
  struct Case {
    const char* name;
    int stages;
    std::vector<ULONG> codes;
    std::string stage_names;
    int stage_tables;
  } cases[] = {
      {"one stage of code 1", 1, {1}, "Idle\nEnd\nStart", 0},
      {"one stage of code 3", 1, {3}, "Idle\nEnd\nStart\nRun", 1},
      {"no stage names", 3, {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's process would still hold the stage of the case before, so each round makes its
    // own file and process.
    CRecordFile own_file;
    CStageTestProcess own_process;
    test::ProcessRecordShape shape;
    shape.stages = c.stages;
    shape.codes = c.codes;
    shape.stage_names = c.stage_names;
    CKeloStorage record = own_file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      test::AddProcessDevice(root, shape);
    });
    ASSERT_TRUE(own_process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(own_process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
    test::PrintedPages printed = test::PrintAll(own_process);
    ASSERT_EQ(printed.pages.size(), 1u);
    const std::vector<std::string> texts = TextsOf(printed.pages[0]);
    int stage_tables = 0;
    for (size_t i = 0; i + 2 < texts.size(); ++i) {
      // Skips the cell between the two texts. The statistics heading also has "Stage", but two
      // texts further on comes a sensor column and not "Date/Time", so it is not counted.
      stage_tables += texts[i] == "Stage" && texts[i + 2] == "Date/Time" ? 1 : 0;
    }
    EXPECT_EQ(stage_tables, c.stage_tables);
    // The legend depends on the sensors and not on the stages, so it is expected once even in the
    // cases without a stage table.
    EXPECT_EQ(HeadingsOf(texts, "Legend").size(), 1u) << "the sensors are there all the same";
  }
}

TEST(IndicatorSource, TheTitlePropertyHeadsTheColumnsAndIsNoRow) {
  struct Case {
    const char* name;
    bool with_title;
    std::vector<std::string> titles;
    std::vector<std::string> rows;
  } cases[] = {
      {"with a title", true, {"A0", "600"}, {"Reached", "yes", "Time", "3 min"}},
      // Without one the headings are empty and the last property is left out.
      {"without a title", false, {"", ""}, {"Reached", "yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordFile file;
    CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      CKeloStorage device = test::AddSectionNamed(root, test::Section::Device, "Device");
      CKeloStorage values = test::AddSectionNamed(device, test::Section::CalculatedValues, "0202.CalculatedValues");
      CKeloStorage first = test::AddSectionNamed(values, test::Section::CalculatedValue, "A0");
      // In the case with a title, its name and value become the two column headings, "A0" and
      // "600".
      if (c.with_title) test::AddText(first, 3, "A0", "600", spdPrint | spdTitle);
      test::AddText(first, 4, "Reached", "yes", spdPrint);
      test::AddText(first, 5, "Time", "3 min", spdPrint);
      // Lacks the print flag and is expected in neither case, nor does it count as the last
      // property.
      test::AddText(first, 6, "Hidden", "x", 0);
    });
    CStageTestProcess process;
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    auto source = MakeManaged<CPrintDataSourceIndicator>();
    // Titles, counts and cells are read only after Load, which fills the source from the process's
    // record.
    ASSERT_TRUE(source->Load(&process));
    EXPECT_EQ(source->GetTitle(), "Indicators");
    std::vector<std::string> titles;
    for (ULONG column = 0; column < source->GetColumnCount(); ++column) {
      titles.emplace_back(source->GetColumnTitle(column).GetString());
    }
    EXPECT_EQ(titles, c.titles);
    std::vector<std::string> rows;
    // In both cases the source gives one row fewer than there are properties with the print flag:
    // three with the title make two rows, two without it make one.
    for (ULONG row = 0; row < source->GetRowCount(); ++row) {
      // The two columns are the property's name and its value.
      for (ULONG column = 0; column < 2; ++column) rows.emplace_back(source->GetCellText(row, column).GetString());
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(StagesSource, LongStageNamesAreCutWhenTheTableIsWide) {
  const std::string name(30, 'n');
  struct Case {
    int sensors;
    std::string shown;
  } cases[] = {{5, name}, {6, name.substr(0, 17) + "..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensors);
    CRecordFile file;
    test::ProcessRecordShape shape;
    shape.sensors = c.sensors;
    shape.stages = 2;
    // The long name comes fourth in the list, at index 3, and row 0 of the table is expected to
    // show it.
    shape.stage_names = "Idle\nEnd\nStart\n" + name;
    CKeloStorage record = file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      test::AddProcessDevice(root, shape);
    });
    CStageTestProcess process;
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    auto source = MakeManaged<CPrintDataSourceStages>(1, 18);
    ASSERT_TRUE(source->Load(&process));
    // Stage, time and one column per sensor: 7 columns take the whole name.
    EXPECT_EQ(source->GetColumnCount(), static_cast<ULONG>(c.sensors + 2));
    // Column 0 holds the stage name, ahead of the time and the sensors.
    EXPECT_EQ(std::string(source->GetCellText(0, 0).GetString()), c.shown);
  }
}

TEST(ProtocolsStage, WithoutAnyTableItLeavesAnEmptyPageBeforeTheNextStage) {
  CRecordFile file;
  CStageTestProcess process;
  // The device has a report but no stages, sensors or indicators, so none of the protocols stage's
  // tables has anything to show.
  CKeloStorage record = file.Build(test::kEdgeRecordClass, [](const CKeloStorage& root) {
    CKeloStorage device = test::AddSectionNamed(root, test::Section::Device, "Device");
    CKeloStorage report = test::AddSectionNamed(device, test::Section::StreamData, "StreamData");
    ASSERT_TRUE(report.CreateStream("StreamData").WriteString("report line"));
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
  // The report stage comes second to show that the empty page takes up a place of its own and that
  // the next stage starts on a new page.
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  // Unlike the report stage, which gives no page for a record without a report, the protocols
  // stage still uses up one.
  ASSERT_EQ(printed.pages.size(), 2u);
  EXPECT_TRUE(TextsOf(printed.pages[0]).empty());
  EXPECT_EQ(TextsOf(printed.pages[1]), std::vector<std::string>{"report line"});
}

TEST_F(ProtocolsTest, TheLegendComesBeforeTheIndicators) {
  // Builds the record here and not through Print, because that helper offers no way to add the
  // indicator values below the device.
  CKeloStorage record = file.Build(test::kEdgeRecordClass, [](const CKeloStorage& root) {
    CKeloStorage device = test::AddProcessDevice(root, test::ProcessRecordShape());
    CKeloStorage values = test::AddSectionNamed(device, test::Section::CalculatedValues, "0202.CalculatedValues");
    CKeloStorage first = test::AddSectionNamed(values, test::Section::CalculatedValue, "A0");
    test::AddText(first, 3, "A0", "600", spdPrint | spdTitle);
    test::AddText(first, 4, "Reached", "yes", spdPrint);
  });
  ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
  ASSERT_TRUE(process.AddStage(MakeManaged<CPrintStageProtocols>(nullptr, nullptr, nullptr)));
  test::PrintedPages printed = test::PrintAll(process);
  ASSERT_EQ(printed.pages.size(), 1u);
  std::vector<std::string> titles;
  for (const std::string& text : TextsOf(printed.pages[0])) {
    // Keeps just the words that can be table titles and drops all other cells, so the comparison
    // is about the order of the tables and not their content.
    if (text == "Stage" || text == "Statistics" || text == "Legend" || text == "Indicators") titles.push_back(text);
  }
  // "Stage" also heads the statistics' first column.
  EXPECT_EQ(titles, (std::vector<std::string>{"Stage", "Statistics", "Stage", "Legend", "Indicators"}));
}

}  // namespace
}  // namespace kelo::layout
