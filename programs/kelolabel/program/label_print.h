// The print run: every label of the job drawn as a 1-bit picture at the
// printer's resolution, Count pages of each row, sent as one raw job; and
// the printer's calibration. A label that cannot be made is left out with
// its message; the job table is only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "kits/companion/label/print_queue.h"
#include "programs/kelolabel/core/printer_setup.h"
#include "programs/kelolabel/core/raster_label.h"
#include "programs/kelolabel/program/label_layout.h"

class wxWindow;

namespace kelo::label {

// The label drawn at `dpi`, laid out as the screen shows it.
MonoRaster RenderRaster(const LabelLook& look, int dpi);

struct PrintRun {
  int pages = 0;
  // The message of each label left out.
  std::vector<std::string> skipped;
  std::string bytes;
  PrintOutcome outcome;
};

// One page of the label in the printer's language.
std::string LabelPage(const LabelLook& look, const PrintFormat& format);

// The job's bytes: a direct label `copies` times, or each row of `ids`.
PrintRun ComposeRun(const LabelLook& look, int copies, const sqlite::Database* database,
                    const std::vector<std::int64_t>& ids, const PrintFormat& format);

// Composes and sends the run as one job named "KeloLabel"; each label left
// out and a refused job are boxes over `parent`.
PrintRun PrintLabels(const LabelLook& look, int copies, const sqlite::Database* database,
                     const std::vector<std::int64_t>& ids, const PrintFormat& format, wxWindow* parent);

// Sends the calibration of the printer's language; a refusal is a box.
PrintOutcome CalibratePrinter(const std::string& printer, PrinterLanguage language, wxWindow* parent);

}  // namespace kelo::label
