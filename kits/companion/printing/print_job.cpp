#include "kits/companion/printing/print_job.h"

#include <stdlib.h>
#include <unistd.h>
#include <wx/paper.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "kits/companion/printing/print_spool.h"
#include "kits/companion/printing/window_text.h"

namespace kelo::app {
namespace {

constexpr UINT kStrNotWritten = 4513;

// Dots per inch of the print qualities; a positive quality is a resolution.
constexpr int kDotsDraft = 150;
constexpr int kDotsLow = 300;
constexpr int kDotsHigh = 600;
constexpr int kDotsMost = 1200;
constexpr double kTenthsPerMillimetre = 10.0;

int DotsPerInch(int quality) {
  switch (quality) {
    case wxPRINT_QUALITY_DRAFT:
      return kDotsDraft;
    case wxPRINT_QUALITY_LOW:
      return kDotsLow;
    case wxPRINT_QUALITY_MEDIUM:
    case wxPRINT_QUALITY_HIGH:
      return kDotsHigh;
    default:
      return quality > 0 ? std::min(quality, kDotsMost) : kDotsHigh;
  }
}

CString NotWritten(const std::string& path) {
  CString text;
  text.LoadString(kStrNotWritten);
  text.Replace("%1", FromWx(wxString::FromUTF8(path)));
  return text;
}

// A name of its own from the pattern, whose last `suffix` characters
// stay; the file is made (private to the user) and kept when asked, else
// it is left for the document to make with the user's usual permissions.
// Empty when none could be made.
std::string MakeFileName(const std::string& pattern, int suffix, bool keep) {
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int file = mkstemps(name.data(), suffix);
  if (file < 0) return std::string();
  close(file);
  if (!keep) unlink(name.data());
  return std::string(name.data());
}

// The printout's pages written into `path`; the number of pages, -1 when
// the file could not be written (it is removed then, as it is when the
// printout had no page).
int WriteDocument(wxPrintout& printout, const std::string& path, PrintFormat format, const PrintPaper& paper) {
  CPrintDocument document(path, format, paper);
  const int pages = PrintPages(printout, document);
  const bool written = document.Finish() && pages >= 0;
  if (!written || pages == 0) std::remove(path.c_str());
  return written ? pages : -1;
}

// The file appears only when it is complete: the pages go into a file
// beside it, which then takes its name.
bool PrintToFile(wxPrintout& printout, const std::string& target, const PrintPaper& paper, const PrintReport& report) {
  if (target.empty()) return false;
  const std::string partial = MakeFileName(target + ".XXXXXX", 0, false);
  const int pages = partial.empty() ? -1 : WriteDocument(printout, partial, PrintFormatOfFile(target), paper);
  if (pages == 0) return false;
  std::error_code error;
  if (pages > 0) std::filesystem::rename(partial, target, error);
  if (pages > 0 && !error) return true;
  if (!partial.empty()) std::remove(partial.c_str());
  report(NotWritten(target));
  return false;
}

bool PrintToPrinter(wxPrintout& printout, const wxPrintData& data, const wxString& title, const PrintPaper& paper,
                    const PrintReport& report) {
  const std::string document =
      MakeFileName((std::filesystem::temp_directory_path() / "kelo-print-XXXXXX.pdf").string(), 4, true);
  const int pages = document.empty() ? -1 : WriteDocument(printout, document, PrintFormat::kPdf, paper);
  if (pages < 0) report(NotWritten(document));
  if (pages <= 0) return false;
  SpoolDocument({data.GetPrinterName().utf8_string(), document, title.utf8_string(), data},
                [report](const SpoolResult& result) {
                  if (!result.sent) report(result.message);
                });
  return true;
}

}  // namespace

PrintPaper PrintPaperOf(const wxPrintData& data) {
  wxSize tenths;
  if (const wxPrintPaperType* paper = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())
                                                               : nullptr)
    tenths = paper->GetSize();
  else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
    tenths = data.GetPaperSize() * static_cast<int>(kTenthsPerMillimetre);
  else if (const wxPrintPaperType* a4 = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4)
                                                                  : nullptr)
    tenths = a4->GetSize();
  PrintPaper paper{tenths.x / kTenthsPerMillimetre, tenths.y / kTenthsPerMillimetre, DotsPerInch(data.GetQuality())};
  if (data.GetOrientation() == wxLANDSCAPE) std::swap(paper.width_mm, paper.height_mm);
  return paper;
}

int PrintPages(wxPrintout& printout, CPrintDocument& document) {
  if (!document.IsOk()) return -1;
  const PrintPaper& paper = document.GetPaper();
  const wxSize dots = paper.GetDots();
  const wxSize screen = wxGetDisplayPPI();
  printout.SetPPIScreen(screen.x, screen.y);
  printout.SetPPIPrinter(paper.dots_per_inch, paper.dots_per_inch);
  printout.SetPageSizePixels(dots.x, dots.y);
  printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), dots));
  printout.SetPageSizeMM(static_cast<int>(std::lround(paper.width_mm)), static_cast<int>(std::lround(paper.height_mm)));
  printout.SetDC(&document.GetDC());
  printout.OnPreparePrinting();
  // The program's dialogs choose no range of pages: all are printed.
  int min_page = 0, max_page = 0, from = 0, to = 0;
  printout.GetPageInfo(&min_page, &max_page, &from, &to);
  min_page = std::max(min_page, 1);

  printout.OnBeginPrinting();
  int printed = 0;
  bool failed = !printout.OnBeginDocument(min_page, max_page);
  for (int page = min_page; !failed && page <= max_page && printout.HasPage(page); ++page) {
    failed = !printout.OnPrintPage(page) || !document.IsOk();
    document.EndPage();
    ++printed;
  }
  if (!failed || printed > 0) printout.OnEndDocument();
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  return failed ? -1 : printed;
}

bool RunPrintJob(wxPrintout& printout, wxPrintDialogData data, const wxString& title, PrintReport report) {
  const wxPrintData& print = data.GetPrintData();
  const PrintPaper paper = PrintPaperOf(print);
  if (data.GetPrintToFile()) return PrintToFile(printout, print.GetFilename().utf8_string(), paper, report);
  return PrintToPrinter(printout, print, title, paper, report);
}

}  // namespace kelo::app
