// What the settings dialog needs beside the stored values: the label sizes
// of the catalogue, the text size a small label takes, and each printer's
// own settings (command language, resolution), since a raw queue tells
// neither.
#pragma once

#include <optional>
#include <string>

#include "kits/companion/label/print_queue.h"
#include "programs/kelolabel/core/raster_label.h"

namespace kelo::label {

inline constexpr int kDefaultResolution = 203;

struct LabelSize {
  int width_mm = 0;
  int height_mm = 0;
  std::string text;
};

// A catalogue entry "<width>*<height>#<text>"; nullopt for another form.
std::optional<LabelSize> ParseLabelSize(const std::string& entry);
// 6 points below 33 mm wide or 23 mm high, else 8.
int TextSizeForLabel(int width_mm, int height_mm);

struct PrinterSetup {
  // Unset: known from the queue's make and model, or none.
  std::optional<PrinterLanguage> language;
  int dpi = kDefaultResolution;
};

// Under the settings' key, "Printers\<name>": "Language" ("ZPL" or
// "Godex") and "Resolution" (dots per inch).
PrinterSetup LoadPrinterSetup(const std::string& printer);
std::string SavePrinterSetup(const std::string& printer, const PrinterSetup& setup);

// How a printer's labels are sent: its resolution, and its command language
// from its own setting, else from the queue's make and model, else ZPL.
struct PrintFormat {
  int dpi = kDefaultResolution;
  PrinterLanguage language = PrinterLanguage::kZpl;
};
PrintFormat FormatOfPrinter(const std::string& printer);

// The language that calibrates the printer; none hides the calibration.
std::optional<PrinterLanguage> CalibrationLanguage(const PrintQueue& queue, const PrinterSetup& setup);

}  // namespace kelo::label
