// Printing on a scheduler of the test's own: the printer list, one raw job
// per run whose label pictures a scanner reads back, the calibration bytes,
// and the boxes of a queue that refuses.
#include "programs/kelolabel/program/label_print.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "programs/kelolabel/core/label_table.h"
#include "kits/companion/label/testing/printed_pages.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::label {
namespace {

using testing::PagesAsPbm;
using testing::PicturesAsPbm;
using testing::PrintedPicture;
using testing::Scan;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The pattern commands of a Godex stream; the stream holds its zero bytes.
std::vector<std::string> GodexPagesAsPbm(const std::string& stream, const std::string& stem) {
  return PicturesAsPbm(stream, "\r\nQ0,0,", stem, [&stream](const char* at) -> std::optional<PrintedPicture> {
    PrintedPicture picture;
    int read = 0;
    if (std::sscanf(at, "\r\nQ0,0,%d,%d\r\n%n", &picture.per_row, &picture.height, &read) != 2 || read == 0)
      return std::nullopt;
    picture.bytes = stream.substr(static_cast<std::size_t>(at - stream.c_str() + read),
                                  static_cast<std::size_t>(picture.per_row) * picture.height);
    return picture;
  });
}

std::string Digits(std::uint32_t a, std::uint32_t b) {
  controller::Code128 code;
  code.MakePair('C', a, b);
  return std::string(code.digit_text());
}

class LabelPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cups_.running());
    std::filesystem::create_directories(ui::testing::ScreenshotFolder());
    ui::SetDialogProvider(&dialogs_);
    ASSERT_TRUE(database_.Open(":memory:"));
  }
  void TearDown() override { ui::SetDialogProvider(nullptr); }

  LabelLook Look(LabelMode mode, const std::string& printer) {
    LabelLook look;
    look.mode = mode;
    look.settings.printer = printer;
    look.settings.bar_code = {kCode128Face, 24, kStyleNormal, kWeightNormal};
    return look;
  }
  // Two pack rows, the first `first_count` times.
  void FillPackRows(int first_count, const std::string& first, const std::string& second) {
    ASSERT_EQ(CreateLabelTable(database_, LabelMode::kPack), "");
    ASSERT_TRUE(database_.Execute("INSERT INTO OrlanData(User, ExpDays, Count, PackDate, BarCode, MedProdName) VALUES "
                                  "('Roe', 180, " + std::to_string(first_count) + ", '2024-03-01', '" + first +
                                  "', 'Siebkorb'), ('Doe', 0, 1, '2024-03-02', '" + second + "', 'Trays')"));
  }
  std::size_t Rows() {
    std::optional<sqlite::Statement> count = database_.Prepare("SELECT COUNT(*) FROM OrlanData");
    return count && count->Step() == sqlite::Statement::StepResult::kRow ? count->ColumnInt64(0) : 0;
  }

  testing::PrivateCups cups_;
  ui::testing::CAnsweringDialogs dialogs_;
  sqlite::Database database_;
};

TEST_F(LabelPrintTest, ThePrinterListIsTheSystemsLastToFirst) {
  for (const char* name : {"Zebra", "Godex", "Office"}) ASSERT_TRUE(cups_.AddQueue(name));
  std::vector<std::string> listed = Lines(cups_.ToolOutput("lpstat -e"));
  ASSERT_EQ(listed.size(), 3u);
  std::reverse(listed.begin(), listed.end());
  listed.insert(listed.begin(), kNoPrinter);
  EXPECT_EQ(PrinterChoices(), listed);
  EXPECT_EQ(ListPrintQueues().front().make_and_model, "Local Raw Printer");
}

// Count pages of each pack row in one job; each page's picture scans as
// the row's code, as the preview does.
TEST_F(LabelPrintTest, ARunIsOneJobOfEveryRowsPages) {
  ASSERT_TRUE(cups_.AddQueue("Zebra"));
  const std::string first = Digits(4711, 815);
  const std::string second = Digits(12, 34);
  FillPackRows(3, first, second);
  const PrintRun run = PrintLabels(Look(LabelMode::kPack, "Zebra"), 1, &database_, {1, 2}, PrintFormat{}, nullptr);
  ASSERT_TRUE(run.outcome.ok) << run.outcome.error;
  EXPECT_EQ(run.pages, 4);
  const std::string received = cups_.Received("Zebra", run.bytes.size());
  EXPECT_EQ(received, run.bytes);
  EXPECT_EQ(Lines(cups_.ToolOutput("lpstat -W completed -o Zebra")).size(), 1u);
  const std::vector<std::string> pages = PagesAsPbm(received, "label_print_pack");
  ASSERT_EQ(pages.size(), 4u);
  const std::string expected[] = {first, first, first, second};
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(Scan(pages[i]), expected[i] + "\n") << pages[i];
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST_F(LabelPrintTest, StockOutPrintsOnePagePerRowAndLeavesOutARowItCannotRead) {
  ASSERT_TRUE(cups_.AddQueue("Zebra"));
  ASSERT_EQ(CreateLabelTable(database_, LabelMode::kStockOut), "");
  ASSERT_TRUE(database_.Execute("INSERT INTO OrlanData(BezHrst, TKZ, VAN, Serial, BarCode) VALUES "
                                "('A', 't', 'v', '1', '" + Digits(1, 2) + "'), ('B', 't', 'v', '2', '" + Digits(3, 4) +
                                "'), ('C', 't', 'v', '3', '" + Digits(5, 6) + "')"));
  const PrintRun run =
      PrintLabels(Look(LabelMode::kStockOut, "Zebra"), 5, &database_, {1, 2, 3, 9}, PrintFormat{}, nullptr);
  ASSERT_TRUE(run.outcome.ok) << run.outcome.error;
  EXPECT_EQ(run.pages, 3);
  EXPECT_EQ(PagesAsPbm(cups_.Received("Zebra", run.bytes.size()), "label_print_stock").size(), 3u);
  ASSERT_EQ(dialogs_.texts.size(), 1u);
  EXPECT_EQ(dialogs_.texts[0].rfind("label 9: ", 0), 0u) << dialogs_.texts[0];
}

// The widths of the dark and light runs across the bars, from the first
// dark dot to the last: the runs most rows of the picture share, as every
// row through the bars is the same and a text row is not.
std::vector<int> BarRuns(const std::string& pbm) {
  std::ifstream in(pbm, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  in >> magic >> width >> height;
  in.get();
  const int per_row = (width + 7) / 8;
  const std::string bits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::vector<int>, int> rows_of_runs;
  for (int y = 0; y < height && bits.size() >= static_cast<std::size_t>(per_row) * (y + 1); ++y) {
    std::vector<int> runs;
    bool dark = false;
    for (int x = 0; x < width; ++x) {
      const bool here = (bits[static_cast<std::size_t>(y) * per_row + x / 8] & (0x80 >> (x % 8))) != 0;
      if (runs.empty() && !here) continue;
      if (runs.empty() || here != dark) runs.push_back(0);
      dark = here;
      ++runs.back();
    }
    if (!runs.empty() && !dark) runs.pop_back();
    if (runs.size() > 1) ++rows_of_runs[runs];
  }
  const auto most = std::max_element(rows_of_runs.begin(), rows_of_runs.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == rows_of_runs.end() ? std::vector<int>() : most->first;
}

// The modules the runs stand for when each is a whole number of the
// narrowest; none when one is not.
std::vector<bool> ModulesOfRuns(const std::vector<int>& runs) {
  if (runs.empty()) return {};
  const int module = *std::min_element(runs.begin(), runs.end());
  std::vector<bool> modules;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i] % module != 0) return {};
    modules.insert(modules.end(), static_cast<std::size_t>(runs[i] / module), i % 2 == 0);
  }
  return modules;
}

// The direct label (Code 39 of its charge) and a job's label (Code 128 of
// the controller's digits) as printed at either resolution: the scanner
// reads the code, and the bars are the symbol's modules exactly, each
// module the same whole number of dots, so no bar or space comes out a dot
// wider than its like.
TEST_F(LabelPrintTest, PrintedBarsAreTheSymbolsModulesInWholeDots) {
  const std::string digits = Digits(4711, 815);
  ASSERT_EQ(CreateLabelTable(database_, LabelMode::kRelease), "");
  ASSERT_TRUE(database_.Execute("INSERT INTO OrlanData(MedDevice, Serial, Program, User, RelDate, ExpDays, Count,"
                                " BarCode, KeloCharge, MedProdName) VALUES ('Vacuklav', 'S1', '134 C', 'Doe',"
                                " '2024-03-01', 180, 1, '" + digits + "', '77', 'Winkelstueck')"));
  struct Case {
    LabelMode mode;
    int dpi;
    Symbology symbology;
    std::string code;
  };
  const Case cases[] = {{LabelMode::kDirect, 203, Symbology::kCode39, "B204718"},
                        {LabelMode::kDirect, 300, Symbology::kCode39, "B204718"},
                        {LabelMode::kRelease, 203, Symbology::kCode128, digits},
                        {LabelMode::kRelease, 300, Symbology::kCode128, digits}};
  for (const Case& c : cases) {
    const std::string where = std::string(c.mode == LabelMode::kDirect ? "direct " : "job ") + std::to_string(c.dpi);
    // A queue a case, as its printer's output grows with every job.
    const std::string queue = "Zebra" + std::to_string(&c - cases);
    ASSERT_TRUE(cups_.AddQueue(queue));
    LabelLook look = Look(c.mode, queue);
    if (c.mode == LabelMode::kDirect) {
      look.settings.bar_code = {kCode39Face, 18, kStyleNormal, kWeightNormal};
      look.lines = {"Device, 42", "01-03-2024 - 28-08-2024", c.code, "Doe", ""};
    }
    const PrintRun run = PrintLabels(look, 1, &database_, {1}, PrintFormat{c.dpi, PrinterLanguage::kZpl}, nullptr);
    ASSERT_TRUE(run.outcome.ok) << where << ": " << run.outcome.error;
    const std::vector<std::string> pages =
        PagesAsPbm(cups_.Received(queue, run.bytes.size()), "label_print_bars_" + std::to_string(&c - cases) + "_");
    ASSERT_EQ(pages.size(), 1u) << where;
    EXPECT_EQ(Scan(pages[0]), c.code + "\n") << where;
    const std::vector<int> runs = BarRuns(pages[0]);
    EXPECT_EQ(ModulesOfRuns(runs), EncodeBarCode(c.symbology, c.code).modules)
        << where << ": " << ::testing::PrintToString(runs);
  }
}

// The page is the roll's paper at the printer's resolution in either
// orientation; a landscape label lies across it, so only columns read it.
TEST_F(LabelPrintTest, ThePageIsTheLabelsPaperAtThePrintersResolution) {
  struct Case {
    int width_mm;
    int height_mm;
    int orientation;
    int dpi;
    int width_dots;
    int length_dots;
  };
  const Case cases[] = {{52, 25, 1, 203, 415, 199}, {52, 25, 1, 300, 614, 295}, {25, 60, 2, 203, 199, 479},
                        {30, 60, 2, 300, 354, 708}};
  const std::string code = Digits(4711, 815);
  for (const Case& c : cases) {
    LabelLook look = Look(LabelMode::kPack, "Zebra");
    look.settings.width_mm = c.width_mm;
    look.settings.height_mm = c.height_mm;
    look.settings.orientation = c.orientation;
    look.lines = {"Gepackt von Roe", "01-03-2024", "", "Siebkorb", code};
    look.row_bar_code = code;
    const std::string page = ZplPage(RenderRaster(look, c.dpi));
    const std::string where = std::to_string(c.width_mm) + "x" + std::to_string(c.height_mm) + " o" +
                              std::to_string(c.orientation) + " " + std::to_string(c.dpi);
    EXPECT_EQ(page.rfind("^XA^PW" + std::to_string(c.width_dots) + "^LL" + std::to_string(c.length_dots) + "^", 0), 0u)
        << where << ": " << page.substr(0, 24);
    const std::vector<std::string> pbm = PagesAsPbm(page, "label_paper_" + std::to_string(&c - cases) + "_");
    ASSERT_EQ(pbm.size(), 1u) << where;
    const std::string rows = Scan(pbm[0], "-Sx-density=0");
    const std::string columns = Scan(pbm[0], "-Sy-density=0");
    EXPECT_EQ(c.orientation == 2 ? columns : rows, code + "\n") << where;
    EXPECT_EQ(c.orientation == 2 ? rows : columns, "") << where;
  }
}

// The page as the Godex language documents it: label length and gap,
// width, one page, the start of the format, the pattern command with its
// bytes a row and rows, the rows' bytes, the end of the format.
TEST_F(LabelPrintTest, AGodexPageIsThePatternCommandOfTheLabelFormat) {
  MonoRaster raster(10, 2);
  raster.SetDark(0, 0);
  raster.SetDark(9, 0);
  raster.SetDark(1, 1);
  const std::string rows{'\x80', '\x40', '\x40', '\x00'};
  const std::string expected = "^Q25,3\r\n^W52\r\n^P1\r\n^L\r\nQ0,0,2,2\r\n" + rows + "E\r\n";
  EXPECT_EQ(GodexPage(raster, 52, 25), expected);
}

// A queue set to Godex gets Godex pages, each of whose pictures scans as
// its row's code; its resolution is the printer's own setting.
TEST_F(LabelPrintTest, AGodexQueueGetsGodexPagesAtItsResolution) {
  sys::testing::TempFolder registry("label_print_registry");
  const char* shared = std::getenv("KELO_REGISTRY_DIR");
  const std::string shared_registry = shared != nullptr ? shared : "";
  ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", registry.path().c_str(), 1), 0);
  ASSERT_TRUE(cups_.AddQueue("Godex"));
  ASSERT_EQ(SavePrinterSetup("Godex", {PrinterLanguage::kGodex, 300}), "");
  const PrintFormat format = FormatOfPrinter("Godex");
  ::setenv("KELO_REGISTRY_DIR", shared_registry.c_str(), 1);
  EXPECT_EQ(format.dpi, 300);
  ASSERT_EQ(format.language, PrinterLanguage::kGodex);
  EXPECT_EQ(FormatOfPrinter("Godex").language, PrinterLanguage::kZpl);  // a raw queue's own model is no Godex
  const std::string first = Digits(4711, 815);
  const std::string second = Digits(12, 34);
  FillPackRows(2, first, second);
  const PrintRun run = PrintLabels(Look(LabelMode::kPack, "Godex"), 1, &database_, {1, 2}, format, nullptr);
  ASSERT_TRUE(run.outcome.ok) << run.outcome.error;
  const std::string received = cups_.Received("Godex", run.bytes.size());
  EXPECT_EQ(received, run.bytes);
  EXPECT_EQ(received.find("^XA"), std::string::npos);
  EXPECT_EQ(received.rfind("^Q25,3\r\n^W52\r\n^P1\r\n^L\r\nQ0,0,77,295\r\n", 0), 0u) << received.substr(0, 40);
  const std::vector<std::string> pages = GodexPagesAsPbm(received, "label_print_godex");
  ASSERT_EQ(pages.size(), 3u);
  const std::string expected[] = {first, first, second};
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(Scan(pages[i]), expected[i] + "\n") << pages[i];
}

TEST_F(LabelPrintTest, CalibrationSendsTheExactBytes) {
  const std::pair<PrinterLanguage, std::string> cases[] = {
      {PrinterLanguage::kGodex, std::string("~S,SENSOR\r\n") + '\0'},
      {PrinterLanguage::kZpl, std::string("^XA~JC^XZ\f") + '\0'}};
  for (const auto& [language, bytes] : cases) {
    const std::string queue = language == PrinterLanguage::kGodex ? "Godex" : "Zebra";
    ASSERT_TRUE(cups_.AddQueue(queue));
    ASSERT_TRUE(CalibratePrinter(queue, language, nullptr).ok);
    EXPECT_EQ(cups_.Received(queue, bytes.size()), bytes);
  }
  EXPECT_EQ(CalibrationBytes(PrinterLanguage::kGodex).size(), 12u);
  EXPECT_EQ(CalibrationBytes(PrinterLanguage::kZpl).size(), 11u);
  EXPECT_EQ(LanguageOfModel("GODEX RT200"), PrinterLanguage::kGodex);
  EXPECT_EQ(LanguageOfModel("Local Raw Printer"), PrinterLanguage::kZpl);
}

// A stopped queue and a printer that is gone: a box with CUPS's word, and
// the job table as it was.
TEST_F(LabelPrintTest, ARefusingQueueIsABoxAndTheTableStays) {
  ASSERT_TRUE(cups_.AddQueue("Zebra"));
  ASSERT_TRUE(cups_.AddQueue("Gone"));
  ASSERT_EQ(CreateLabelTable(database_, LabelMode::kPack), "");
  ASSERT_TRUE(database_.Execute("INSERT INTO OrlanData(User, ExpDays, Count, PackDate, BarCode, MedProdName) VALUES "
                                "('Roe', 180, 2, '2024-03-01', '" + Digits(1, 2) + "', 'Siebkorb')"));
  ASSERT_EQ(cups_.Tool("cupsdisable Zebra"), 0);
  ASSERT_EQ(cups_.Tool("lpadmin -x Gone"), 0);
  for (const char* printer : {"Zebra", "Gone"}) {
    dialogs_.texts.clear();
    const PrintRun run = PrintLabels(Look(LabelMode::kPack, printer), 1, &database_, {1}, PrintFormat{}, nullptr);
    EXPECT_FALSE(run.outcome.ok) << printer;
    ASSERT_EQ(dialogs_.texts.size(), 1u) << printer;
    EXPECT_EQ(dialogs_.texts[0], run.outcome.error);
    EXPECT_EQ(dialogs_.texts[0].rfind(std::string("Printing on ") + printer + " failed: ", 0), 0u) << dialogs_.texts[0];
    EXPECT_EQ(Rows(), 1u);
  }
  dialogs_.texts.clear();
  EXPECT_FALSE(CalibratePrinter("Gone", PrinterLanguage::kZpl, nullptr).ok);
  EXPECT_EQ(dialogs_.texts.size(), 1u);
}

}  // namespace
}  // namespace kelo::label
