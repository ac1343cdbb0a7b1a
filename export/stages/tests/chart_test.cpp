#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/layout/print_result.h"
#include "export/stages/print_stage_chart.h"
#include "export/stages/print_stage_report.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/tests/stage_test_support.h"
#include "export/stages/testing/record_builder.h"

namespace kelo::layout {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::AddChild;
using test::CRecordFile;
using test::CStageTestProcess;
using test::TextsOf;

// Notes what it was asked for and draws the stand-in pattern, or fails as
// a chart view that cannot draw does.
class CRecordingChartSource : public CPrintChartSource {
 public:
  bool Draw(const CKeloStorage& record, const CKeloStream& settings, LONG width, LONG height, bool monochrome,
            PrintBitmap& picture) override {
    ++calls;
    had_settings = settings.IsValid();
    last_width = width;
    last_height = height;
    last_monochrome = monochrome;
    return draws && CPrintChartPattern().Draw(record, settings, width, height, monochrome, picture);
  }
  bool draws = true;
  int calls = 0;
  bool had_settings = false;
  LONG last_width = 0;
  LONG last_height = 0;
  bool last_monochrome = false;
};

struct ChartTest : ::testing::Test {
  ChartTest() { settings = CKeloStorage::CreateTemporary(smfSingleWriter); }

  test::PrintedPages Print(const CKeloStorage& record, bool bind_settings) {
    EXPECT_TRUE(process.SetRecord(record.GetUnknown()));
    if (bind_settings) {
      EXPECT_TRUE(process.SetSettings(settings.GetUnknown()));
    }
    process.SetNamedObject(kPrintChartSourceName, source);
    EXPECT_TRUE(process.AddStage(MakeManaged<CPrintStageChart>(nullptr, nullptr, nullptr)));
    EXPECT_TRUE(process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
    return test::PrintAll(process);
  }

  CRecordFile file;
  CStageTestProcess process;
  CKeloStorage settings;
  CManagedObjectPtr<CRecordingChartSource> source = MakeManaged<CRecordingChartSource>();
};

TEST_F(ChartTest, TheChartFillsTheFirstPageAsAPictureOfItsRoom) {
  struct Case {
    bool monochrome;
    bool saved_settings;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monochrome);
    CRecordFile own_file;
    CStageTestProcess own_process;
    CKeloStorage own_settings = CKeloStorage::CreateTemporary(smfSingleWriter);
    if (c.saved_settings) {
      ASSERT_TRUE(own_settings.CreateStream("Chart").WriteString("settings"));
    }
    auto own_source = MakeManaged<CRecordingChartSource>();
    own_process.SetMonochrome(c.monochrome);
    ASSERT_TRUE(own_process.SetRecord(test::BuildEdgeRecord(own_file).GetUnknown()));
    ASSERT_TRUE(own_process.SetSettings(own_settings.GetUnknown()));
    own_process.SetNamedObject(kPrintChartSourceName, own_source);
    ASSERT_TRUE(own_process.AddStage(MakeManaged<CPrintStageChart>(nullptr, nullptr, nullptr)));
    ASSERT_TRUE(own_process.AddStage(MakeManaged<CPrintStageReport>(nullptr, nullptr, nullptr)));
    test::PrintedPages printed = test::PrintAll(own_process);
    ASSERT_GE(printed.pages.size(), 2u);
    EXPECT_EQ(own_source->calls, 1);
    EXPECT_EQ(own_source->last_monochrome, c.monochrome);
    EXPECT_EQ(own_source->had_settings, c.saved_settings);
    // The page of 600 by 400 less its margin of 10, the body's borders and
    // the padding of 2 around the picture (none below).
    EXPECT_EQ(own_source->last_width, 600 - 20 - 3 - 4);
    EXPECT_EQ(own_source->last_height, 400 - 20 - 3 - 2);
    const std::string picture = "bitmap " + std::to_string(own_source->last_width) + "x" +
                                std::to_string(own_source->last_height);
    EXPECT_NE(printed.pages[0].find(picture), std::string::npos) << printed.pages[0];
    EXPECT_TRUE(TextsOf(printed.pages[0]).empty()) << "the chart has its page to itself";
    EXPECT_EQ(TextsOf(printed.pages[1]).front(), "_____________________") << "the report follows";
  }
}

TEST_F(ChartTest, WithoutSettingsTheReportTakesTheFirstPage) {
  test::PrintedPages printed = Print(test::BuildEdgeRecord(file), false);
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_EQ(source->calls, 0);
  EXPECT_EQ(TextsOf(printed.pages[0]).front(), "_____________________");
}

TEST_F(ChartTest, AChartThatCannotBeDrawnLeavesItsPageToTheReport) {
  source->draws = false;
  test::PrintedPages printed = Print(test::BuildEdgeRecord(file), true);
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_EQ(source->calls, 1);
  EXPECT_EQ(TextsOf(printed.pages[0]).front(), "_____________________");
}

TEST_F(ChartTest, CalculatedValuesWithDataAreChartedWithoutSensors) {
  struct Case {
    const char* name;
    bool with_data;
    int calls;
  } cases[] = {{"with data", true, 1}, {"without data", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordFile own_file;
    CKeloStorage record = own_file.Build(test::kEdgeRecordClass, [&](const CKeloStorage& root) {
      CKeloStorage device = AddChild(root, kSectionDevice, "Device");
      CKeloStorage values = AddChild(device, kSectionCalculatedValues, "0202.CalculatedValues");
      CKeloStorage first = AddChild(values, "{1A2B3C4D-0000-4000-8000-000000000001}", "A0");
      if (c.with_data) {
        ASSERT_TRUE(first.CreateStream("A0").WriteString("1"));
      }
    });
    EXPECT_EQ(CPrintStageChart::HasProcessData(record), c.with_data);
    CStageTestProcess own_process;
    auto own_source = MakeManaged<CRecordingChartSource>();
    ASSERT_TRUE(own_process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(own_process.SetSettings(settings.GetUnknown()));
    own_process.SetNamedObject(kPrintChartSourceName, own_source);
    ASSERT_TRUE(own_process.AddStage(MakeManaged<CPrintStageChart>(nullptr, nullptr, nullptr)));
    test::PrintAll(own_process);
    EXPECT_EQ(own_source->calls, c.calls);
  }
}

}  // namespace
}  // namespace kelo::layout
