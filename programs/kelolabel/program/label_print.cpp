/*
 * Turns labels into printer bytes and sends them as one raw job. Each page is drawn in colour at
 * the printer's resolution through the shared layout, reduced to dark and light dots, and encoded
 * in the printer's language. ComposeRun collects the pages and the messages of rows it had to
 * leave out without showing anything; PrintLabels adds the boxes and the sending.
 */
#include "programs/kelolabel/program/label_print.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <cmath>

#include "programs/kelolabel/core/label_lines.h"
#include "programs/kelolabel/program/language.h"
#include "platform/ui/message_box.h"

namespace kelo::label {
namespace {

constexpr char kJobTitle[] = "KeloLabel";
constexpr int kDarkBelow = 128;

// Compares the mean of the three channels: (200, 100, 80) gives 126 and is dark, while 128 stays
// light. This also settles the grey edges of smoothed text.
MonoRaster Threshold(const wxImage& image) {
  MonoRaster raster(image.GetWidth(), image.GetHeight());
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x) {
      const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
      if (grey < kDarkBelow) raster.SetDark(x, y);
    }
  return raster;
}

// Renders the page once and repeats its bytes, since copies do not differ.
void AddPages(const LabelLook& look, int copies, const PrintFormat& format, PrintRun& run) {
  const std::string page = LabelPage(look, format);
  for (int i = 0; i < copies; ++i) run.bytes += page;
  run.pages += copies;
}

void ShowError(wxWindow* parent, const std::string& text) {
  ui::ShowMessageBox(parent, Translated(text), Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace

MonoRaster RenderRaster(const LabelLook& look, int dpi) {
  const int screen_ppi = wxScreenDC().GetPPI().GetWidth();
  const double scale = PrinterScale(dpi, screen_ppi);
  const PaperDots paper = LabelPaper(look.settings.width_mm, look.settings.height_mm, dpi);
  // Paper without an area gives an empty raster before a bitmap of that size is asked for.
  if (paper.width <= 0 || paper.length <= 0) return MonoRaster();
  // A landscape label is drawn across the roll and turned onto its paper.
  const bool turned = look.settings.orientation == 2;
  // A turned label swaps the sides here, and the rotation at the end swaps them back to the
  // paper's.
  wxBitmap picture(turned ? paper.length : paper.width, turned ? paper.width : paper.length, 24);
  {
    // The context lives in its own block so that it has released the bitmap before the conversion
    // below.
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Set before the layout, which measures its texts on this context in logical units.
    dc.SetUserScale(scale, scale);
    DrawLabel(dc, LayOutLabel(dc, look, dpi, scale), look);
  }
  const wxImage image = picture.ConvertToImage();
  // False turns the picture anticlockwise.
  return Threshold(turned ? image.Rotate90(false) : image);
}

std::string LabelPage(const LabelLook& look, const PrintFormat& format) {
  const MonoRaster raster = RenderRaster(look, format.dpi);
  if (format.language == PrinterLanguage::kGodex)
    return GodexPage(raster, look.settings.width_mm, look.settings.height_mm);
  // Every language other than Godex is sent as ZPL.
  return ZplPage(raster);
}

PrintRun ComposeRun(const LabelLook& look, int copies, const sqlite::Database* database,
                    const std::vector<std::int64_t>& ids, const PrintFormat& format) {
  PrintRun run;
  // Without a database, the other modes too print the given look `copies` times.
  if (look.mode == LabelMode::kDirect || database == nullptr) {
    AddPages(look, copies, format, run);
    return run;
  }
  for (const std::int64_t id : ids) {
    const RowRead read = ReadLabelRow(*database, look.mode, id);
    // A row that cannot be read is noted and the run goes on with the next.
    if (!read.ok) {
      run.skipped.push_back("label " + std::to_string(id) + ": " + read.error);
      continue;
    }
    // A copy for each row, so that the settings are shared but no row's texts reach the next.
    LabelLook row_look = look;
    row_look.lines = read.row.lines;
    row_look.row_bar_code = read.row.bar_code;
    // A stock-out row gives one page whatever count it holds; `copies` plays no part for rows.
    AddPages(row_look, look.mode == LabelMode::kStockOut ? 1 : read.row.copies, format, run);
  }
  return run;
}

PrintRun PrintLabels(const LabelLook& look, int copies, const sqlite::Database* database,
                     const std::vector<std::int64_t>& ids, const PrintFormat& format, wxWindow* parent) {
  PrintRun run = ComposeRun(look, copies, database, ids, format);
  // The boxes for left-out rows come before the rest is sent.
  for (const std::string& skipped : run.skipped) ShowError(parent, skipped);
  // Nothing is sent for an empty run; its error is left in the outcome without a box of its own.
  if (run.pages == 0) {
    run.outcome.error = "no label to print";
    return run;
  }
  run.outcome = SendRawJob(look.settings.printer, kJobTitle, run.bytes);
  if (!run.outcome.ok) ShowError(parent, run.outcome.error);
  return run;
}

PrintOutcome CalibratePrinter(const std::string& printer, PrinterLanguage language, wxWindow* parent) {
  PrintOutcome outcome = SendRawJob(printer, "Calibrate", CalibrationBytes(language));
  if (!outcome.ok) ShowError(parent, outcome.error);
  return outcome;
}

}  // namespace kelo::label
