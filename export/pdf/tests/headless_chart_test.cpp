// The record's chart in the PDF document of a program without a display:
// the chart view draws its picture without the toolkit, with every
// sensor's curve in its colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "export/pdf/tests/chart_document.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::exports::pdf {
namespace {

TEST(PdfHeadlessChart, WithoutADisplayTheChartPageShowsEverySensorsCurveInItsColour) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  kelo::sys::testing::TempFolder folder{"kelo_export_pdf_headless_chart"};
  const auto target = folder / "record.pdf";
  ASSERT_NO_FATAL_FAILURE(test::ExportEdgeRecord(target));
  // As many pages as the export of a program with a window.
  test::ExpectTheChartPageFirstOfFive(target);
  const test::Picture chart = test::FirstPictureOf(target, 1, folder.path());
  EXPECT_GT(chart.width, 1000);
  EXPECT_GT(chart.height, 700);
  test::ExpectEverySensorsCurve(chart);
}

}  // namespace
}  // namespace kelo::exports::pdf
