// The record's chart in the PDF document, drawn by the real chart view in a
// program that runs its GUI.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "export/pdf/tests/chart_document.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::exports::pdf {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

TEST(PdfChartExport, TheChartPageShowsTheChartViewsPictureAtTwiceThePagesResolution) {
  kelo::sys::testing::TempFolder folder{"kelo_export_pdf_chart"};
  const fs::path target = folder / "record.pdf";
  ASSERT_NO_FATAL_FAILURE(test::ExportEdgeRecord(target));
  const auto check = RunCommand("qpdf --check " + Quoted(target));
  EXPECT_EQ(check.status, 0) << check.output;
  test::ExpectTheChartPageFirstOfFive(target);

  // The first page's picture: drawn at 200 dots per inch into a box laid out
  // in hundredths of an inch, so more than a thousand pixels wide.
  const auto images = RunCommand("pdfimages -f 1 -l 1 -list " + Quoted(target));
  ASSERT_EQ(images.status, 0) << images.output;
  std::istringstream rows(images.output);
  std::string line;
  int pictures = 0;
  while (std::getline(rows, line)) {
    std::istringstream fields(line);
    std::string page, number, type;
    long width = 0, height = 0;
    if (!(fields >> page >> number >> type >> width >> height) || type != "image") continue;
    ++pictures;
    EXPECT_GT(width, 1000) << line;
    EXPECT_GT(height, 700) << line;
  }
  EXPECT_EQ(pictures, 1) << images.output;
  test::ExpectEverySensorsCurve(test::FirstPictureOf(target, 1, folder.path()));
}

}  // namespace
}  // namespace kelo::exports::pdf
