// The record's chart in the PDF document, drawn by the real chart view in a
// program that runs its GUI.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "export/pdf/tests/pdf_module.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/testing/record_builder.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::exports::pdf {
namespace {

namespace fs = std::filesystem;
using kelo::exports::pdf::test::CreateExport;
using kelo::exports::pdf::test::Job;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

TEST(PdfChartExport, TheChartPageShowsTheChartViewsPictureAtTwiceThePagesResolution) {
  kelo::sys::testing::TempFolder folder{"kelo_export_pdf_chart"};
  const fs::path target = folder / "record.pdf";
  kelo::layout::test::CRecordFile file;
  CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  CComPtr<IExport> module = CreateExport();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->Export(Job(target).GetDispatch(), nullptr, record.GetDispatch()), S_OK);

  const auto check = RunCommand("qpdf --check " + Quoted(target));
  EXPECT_EQ(check.status, 0) << check.output;
  const auto info = RunCommand("pdfinfo " + Quoted(target));
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+5\n"))) << info.output;
  const auto text = RunCommand("pdftotext -enc UTF-8 -f 1 -l 1 " + Quoted(target) + " -");
  EXPECT_NE(text.output.find("Graphique"), std::string::npos) << text.output;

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
}

}  // namespace
}  // namespace kelo::exports::pdf
