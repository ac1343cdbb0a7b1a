// Print jobs without a printing system of their own: pages laid out into
// PDF and PostScript files (read back by poppler and ghostscript), a file
// that arrives only when complete, jobs that print nothing or cannot be
// written, and documents handed to the desktop's printing backends: its
// file printer writes what it is given, and a printer that is not there
// is told to the user.
#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "kits/companion/printing/print_job.h"
#include "kits/companion/printing/printer_list.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;
using kelo::app::testing::TemporaryProfile;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::WaitUntil;

constexpr double kTextPoints = 12.0;
// DejaVu Sans is as high as 1.164 of its size, ascent and descent together.
constexpr double kTextHeightPerPoint = 1.164;
constexpr UINT kStrNotWritten = 4513;
constexpr UINT kStrPrinterMissing = 4515;
constexpr UINT kStrNoPrinter = 4516;
// The desktop's own printer, which writes its jobs into files.
constexpr char kFilePrinter[] = "Print to File";

// "Page n" in 12-point text an inch from the paper's top left corner, on
// as many pages as asked for.
class PagesPrintout : public wxPrintout {
 public:
  explicit PagesPrintout(int pages) : wxPrintout("Pages"), pages_(pages) {}
  void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override {
    *min_page = *from = 1;
    *max_page = *to = pages_;
  }
  bool HasPage(int page) override { return page <= pages_; }
  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    if (!dc) return false;
    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    dc->SetFont(wxFont(wxFontInfo(kTextPoints).FaceName("DejaVu Sans")));
    dc->DrawText(wxString::Format("Page %d", page), ppi_x, ppi_y);
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(wxRect(wxPoint(0, 0), dc->GetSize()).Deflate(ppi_x / 4));
    return true;
  }

 private:
  const int pages_;
};

wxPrintDialogData ToFile(const fs::path& path) {
  wxPrintDialogData data;
  data.SetPrintToFile(true);
  data.GetPrintData().SetFilename(path.string());
  data.GetPrintData().SetPaperId(wxPAPER_A4);
  data.GetPrintData().SetOrientation(wxLANDSCAPE);
  return data;
}

// The bundle's text as the program loads it.
CString Text(UINT id) {
  return CString(
      kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(id).value_or(u"")))
          .c_str());
}

// The first word "Page" of a PDF with its box, in points.
struct WordBox {
  double left = -1, top = -1, height = -1;
};
WordBox FirstPage(const fs::path& pdf) {
  const std::string boxes = RunCommand("pdftotext -bbox " + Quoted(pdf) + " -").output;
  std::smatch match;
  const std::regex word("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Page<");
  if (!std::regex_search(boxes, match, word)) return WordBox();
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]) - std::stod(match[2])};
}

// The box around all that the first page marks, in points from its
// bottom left corner, as ghostscript finds it.
std::vector<double> MarkedBox(const fs::path& file) {
  const std::string found = RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -dLastPage=1 -sDEVICE=bbox " + Quoted(file)).output;
  std::smatch match;
  if (!std::regex_search(found, match, std::regex("HiResBoundingBox: ([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)")))
    return {};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

class PrintJob : public ::testing::Test {
 protected:
  // The documents for the printers' queues are made below the profile.
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
    fs::create_directories(profile_.root() / "tmp");
    profile_.Set("TMPDIR", (profile_.root() / "tmp").string());
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(profile_.root() / "out")) files.push_back(entry.path());
    return files;
  }

  TemporaryProfile profile_;
  CKeloApp app_;
  std::vector<std::string> reported_;
  PrintReport report_ = [this](const CString& message) { reported_.push_back(message.str()); };
};

TEST_F(PrintJob, ThePagesGoIntoAPdfOrPostScriptFileOnThePaperAndInThePointsAskedFor) {
  fs::create_directories(profile_.root() / "out");
  for (const char* name : {"record.pdf", "record.ps"}) {
    SCOPED_TRACE(name);
    const fs::path target = profile_.root() / "out" / name;
    PagesPrintout printout(2);
    ASSERT_TRUE(RunPrintJob(printout, ToFile(target), "Pages", report_));
    EXPECT_TRUE(reported_.empty());
    // The file alone: nothing was left beside it.
    EXPECT_EQ(Files(), std::vector<fs::path>{target});
    const fs::path pdf = target.extension() == ".pdf" ? target : profile_.root() / "converted.pdf";
    if (target.extension() == ".ps") {
      EXPECT_NE(RunCommand("head -c 4 " + Quoted(target)).output.find("%!PS"), std::string::npos);
      const auto converted = RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=" +
                                        Quoted(pdf) + " " + Quoted(target));
      ASSERT_EQ(converted.status, 0) << converted.output;
    }
    const std::string info = RunCommand("pdfinfo " + Quoted(pdf)).output;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       842 x 595 pts (A4)"), std::string::npos) << info;
    const std::string text = RunCommand("pdftotext -layout " + Quoted(pdf) + " -").output;
    EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
    // An inch from the corner, as high as 12-point text is; the frame a
    // quarter inch inside the paper.
    if (target.extension() == ".pdf") {
      const WordBox box = FirstPage(pdf);
      EXPECT_NEAR(box.left, 72.0, 1.0);
      EXPECT_NEAR(box.top, 72.0, 1.0);
      EXPECT_NEAR(box.height, kTextPoints * kTextHeightPerPoint, 0.5);
    }
    const std::vector<double> marks = MarkedBox(target);
    ASSERT_EQ(marks.size(), 4u);
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], (std::vector<double>{18, 18, 824, 577})[i], 1.0);
    fs::remove(target);
  }
}

TEST_F(PrintJob, AJobThatPrintsNothingOrCannotBeWrittenLeavesNoFileAndOnlyAFailureIsTold) {
  fs::create_directories(profile_.root() / "out");
  struct Case {
    const char* name;
    int pages;
    fs::path target;
    bool told;
  };
  const Case cases[] = {
      {"no page", 0, profile_.root() / "out" / "empty.pdf", false},
      {"no such folder", 1, profile_.root() / "out" / "missing" / "record.pdf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reported_.clear();
    PagesPrintout printout(c.pages);
    EXPECT_FALSE(RunPrintJob(printout, ToFile(c.target), "Pages", report_));
    EXPECT_TRUE(Files().empty());
    if (!c.told) {
      EXPECT_TRUE(reported_.empty());
      continue;
    }
    CString expected = Text(kStrNotWritten);
    expected.Replace("%1", CString(c.target.string().c_str()));
    EXPECT_EQ(reported_, std::vector<std::string>{expected.str()});
  }
}

// Through the desktop's printing backends: the file printer takes the job
// and writes it where its settings say; a printer that is not there, and
// on a machine without a printer the default one, are told to the user.
TEST_F(PrintJob, APrinterOfTheSystemTakesTheDocumentAndOneThatIsNotThereIsTold) {
  const fs::path output = profile_.root() / "printed.pdf";
  wxPrintDialogData data;
  data.GetPrintData().SetPrinterName(kFilePrinter);
  data.GetPrintData().ConvertToNative();
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetPrintData().GetNativeData());
  ASSERT_NE(native, nullptr);
  gtk_print_settings_set(native->GetPrintConfig(), GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + output.string()).c_str());
  PagesPrintout printout(2);
  ASSERT_TRUE(RunPrintJob(printout, data, "Pages", report_));
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(output) && RunCommand("pdfinfo " + Quoted(output)).status == 0; }));
  EXPECT_NE(RunCommand("pdftotext " + Quoted(output) + " -").output.find("Page 2"), std::string::npos);
  EXPECT_TRUE(reported_.empty());

  CPrinterList printers;
  ASSERT_TRUE(WaitUntil([&] { return printers.IsComplete(); }));
  struct Case {
    const char* printer;
    CString told;
  };
  CString missing = Text(kStrPrinterMissing);
  missing.Replace("%1", "Basement");
  std::vector<Case> cases = {{"Basement", missing}};
  // Where a real printer is installed, the default one would print.
  if (!printers.HasRealPrinter()) cases.push_back({"", Text(kStrNoPrinter)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    reported_.clear();
    wxPrintDialogData to_printer;
    to_printer.GetPrintData().SetPrinterName(c.printer);
    PagesPrintout one(1);
    EXPECT_TRUE(RunPrintJob(one, to_printer, "Pages", report_));
    ASSERT_TRUE(WaitUntil([&] { return !reported_.empty(); }));
    EXPECT_EQ(reported_, std::vector<std::string>{c.told.str()});
  }
  // The documents handed to the queues have gone.
  EXPECT_TRUE(fs::is_empty(profile_.root() / "tmp"));
}

}  // namespace
}  // namespace kelo::app
