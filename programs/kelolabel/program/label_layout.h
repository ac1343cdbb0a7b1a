// The label laid out in millimetres on a device context, once, for the
// preview, the printout and the tests: where each line, the bars and the
// readable code go. The unit B is one millimetre in the context's logical
// units, so a printer's context scaled to screen pixels lays out as the
// screen does.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>

#include <string>
#include <vector>

#include "kits/companion/label/bar_code.h"
#include "kits/companion/label/label_settings.h"
#include "kits/companion/label/start_arguments.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::label {

inline constexpr int kPreviewWidth = 456;
inline constexpr int kPreviewHeight = 250;
inline constexpr int kShadowOffset = 5;

struct LabelLook {
  LabelSettings settings;
  LabelMode mode = LabelMode::kDirect;
  std::vector<std::string> lines;
  bool extra_line = false;
  // The row's code; the bar code of a job's label.
  std::string row_bar_code;
};

struct PlacedText {
  std::string text;
  wxPoint at;
  wxSize size;  // width and height less descent
};

struct LabelDrawing {
  double unit = 0;  // B
  wxSize label;     // the label in logical units
  std::vector<PlacedText> lines;
  int bar_top = 0;
  BarCodeSymbol symbol;
  // The context's device dots (a printer's dots) per logical unit.
  double dots_per_unit = 1;
  // In device dots, not logical units: a module of a whole number of dots
  // and every edge on a dot, so each bar and space is a whole number of
  // modules wide as a scanner reads it, whatever the context's scale.
  std::vector<wxRect> bars;
  bool has_readable = false;
  PlacedText readable;  // within readable_box
  wxRect readable_box;
};

// The fonts of the settings: the stored codes 90/91/92 as wx's weights.
wxFont TextFont(const FontSetting& font);
int WeightOfCode(int code);
int CodeOfWeight(int weight);
// A setting as the font dialog takes it, and the dialog's font as the codes
// the settings store.
ui::FontChoice ChoiceOfFont(const FontSetting& font);
FontSetting FontOfChoice(const ui::FontChoice& choice);

// The printer's resolution over the screen's.
double PrinterScale(int printer_ppi, int screen_ppi);

// `ppi` is the context's horizontal resolution; scale its user scale.
LabelDrawing LayOutLabel(wxDC& dc, const LabelLook& look, double ppi, double scale);
void DrawLabel(wxDC& dc, const LabelDrawing& drawing, const LabelLook& look);

// The preview: the label with its outline on a grey shadow, at the screen's
// resolution, centred in 456 x 250.
wxBitmap RenderPreview(const LabelLook& look);

}  // namespace kelo::label
