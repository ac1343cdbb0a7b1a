/*
 * Turns a label's settings and texts into positions, then paints them on any device context.
 * LayOutLabel fills a LabelDrawing step by step, each step reading what the earlier ones stored,
 * and DrawLabel paints that result without measuring again. Text and boxes are in logical units,
 * bars in device dots, so the two meet only through the drawing's unit and its dots per unit. The
 * preview runs the same two calls as any other context and then sets the picture on a grey shadow.
 * The rest translates fonts between the settings' codes and wx's values.
 */
#include "programs/kelolabel/program/label_layout.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <cmath>

namespace kelo::label {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// In pixels; the label and its shadow share it so that their corners match.
constexpr int kCornerRadius = 10;

struct WeightCode {
  int code;
  wxFontWeight weight;
};
// WeightOfCode reads this table, but CodeOfWeight goes the other way with its own limits, so a new
// weight has to be added in both.
constexpr WeightCode kWeights[] = {
    {90, wxFONTWEIGHT_NORMAL}, {91, wxFONTWEIGHT_LIGHT}, {92, wxFONTWEIGHT_BOLD}};

constexpr int kStyleItalic = 93;
constexpr int kStyleSlant = 94;

// A code that is neither italic nor slant counts as upright.
wxFontStyle StyleOfCode(int code) {
  if (code == kStyleItalic) return wxFONTSTYLE_ITALIC;
  if (code == kStyleSlant) return wxFONTSTYLE_SLANT;
  return wxFONTSTYLE_NORMAL;
}

int CodeOfStyle(int style) {
  if (style == wxFONTSTYLE_ITALIC) return kStyleItalic;
  if (style == wxFONTSTYLE_SLANT) return kStyleSlant;
  return kStyleNormal;
}

// Width and height in whole millimetres, as the label is turned.
wxSize LabelMillimetres(const LabelSettings& settings) {
  // Orientation 2 swaps the sides: a label 50 wide and 30 high is laid out 30 wide and 50 high.
  // Other values leave it as it is.
  const int width = settings.width_mm;
  const int height = settings.height_mm;
  return settings.orientation == 2 ? wxSize(height, width) : wxSize(width, height);
}

// Measures in the font selected on the context at that moment, so the caller sets the text font
// first. The position stays at the origin for the caller to fill in.
PlacedText Measure(wxDC& dc, const std::string& text) {
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc.GetTextExtent(wxString::FromUTF8(text), &width, &height, &descent);
  // Leaving out the descent stacks lines closer: a height of 20 with a descent of 4 counts as 16.
  return {text, {}, {width, height - descent}};
}

// Left edge that centres something of this width: 101 units on a label of 400 give 149.5, rounded
// to 150. Anything wider than the label starts at a negative position.
int Centred(const LabelDrawing& drawing, int width) {
  return static_cast<int>(std::lround(drawing.label.GetWidth() / 2.0 - width / 2.0));
}

// Gap in millimetres between the last text line and the bars; LayOutLabel multiplies it by the
// unit.
double BarTopAdvance(const LabelLook& look) {
  switch (look.mode) {
    case LabelMode::kDirect:
      return look.extra_line ? 0.5 : 1.0;
    case LabelMode::kRelease:
      return 0.5;
    case LabelMode::kStockOut:
      return 1.0;
    case LabelMode::kPack:
      return 1.5;
  }
  return 1.0;
}

// Stacks the text lines from the top and returns the y below the last one, from which the top of
// the bars is derived.
int PlaceLines(wxDC& dc, const LabelLook& look, LabelDrawing& drawing) {
  dc.SetFont(TextFont(look.settings.text));
  // The first line starts one millimetre below the set offset: an offset of 2 at 4 units per
  // millimetre gives y = 12.
  int y = static_cast<int>(std::lround((look.settings.offset_mm + 1) * drawing.unit));
  // Outside the direct mode the last line is the readable code, which PlaceReadable sets at the
  // bottom. The test for an empty list comes first because size() - 1 would wrap round to a huge
  // count.
  const std::size_t count = look.mode == LabelMode::kDirect || look.lines.empty() ? look.lines.size()
                                                                                  : look.lines.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    // Line 0 holds its place even when empty; later empty lines take none.
    if (i > 0 && look.lines[i].empty()) continue;
    PlacedText line = Measure(dc, look.lines[i]);
    line.at = {Centred(drawing, line.size.GetWidth()), y};
    y += line.size.GetHeight();
    drawing.lines.push_back(std::move(line));
  }
  return y;
}

// Places the last line in a box at the bottom edge, with one millimetre free to its left and
// right.
void PlaceReadable(wxDC& dc, const LabelLook& look, LabelDrawing& drawing) {
  if (look.mode == LabelMode::kDirect || look.lines.empty()) return;
  dc.SetFont(TextFont(look.settings.text));
  const bool release = look.mode == LabelMode::kRelease;
  const double b = drawing.unit;
  PlacedText readable = Measure(dc, look.lines.back());
  const int width = readable.size.GetWidth() + static_cast<int>(std::lround(2 * b));
  const int height = readable.size.GetHeight() + (release ? 0 : static_cast<int>(std::lround(2 * b)));
  const int bottom = drawing.label.GetHeight() - (release ? static_cast<int>(std::lround(0.5 * b)) : 0);
  drawing.readable_box = wxRect(Centred(drawing, width), bottom - height, width, height);
  // Relative to the box's corner. With a unit of 4, a label 120 high and text 16 high, a release
  // box starts at 102 and its text at -2, other boxes start at 96 with their text at 4; either way
  // the text begins at 100.
  readable.at = {static_cast<int>(std::lround(b)), static_cast<int>(std::lround(release ? -0.5 * b : b))};
  drawing.readable = std::move(readable);
  drawing.has_readable = true;
}

// Encodes the bar code and turns its modules into rectangles. An empty symbol, or no height left,
// leaves the drawing without bars.
void PlaceBars(const LabelLook& look, LabelDrawing& drawing) {
  drawing.symbol = LabelBarCode(look.mode, look.lines, look.row_bar_code, look.settings.bar_code.face);
  const std::vector<bool>& modules = drawing.symbol.modules;
  if (modules.empty()) return;
  const double b = drawing.unit;
  const double dots = drawing.dots_per_unit;
  const int count = static_cast<int>(modules.size());
  // One millimetre stays free on either side.
  const int available = static_cast<int>(std::floor((drawing.label.GetWidth() / b - 2) * b * dots));
  // Rounding down keeps the module a whole number of dots: 784 free dots for 95 modules give 8.
  // The lower limit of one keeps a bar from having no width.
  const int module = std::max(1, available / count);
  const int left = static_cast<int>(std::lround(drawing.label.GetWidth() * dots / 2.0 - module * count / 2.0));
  // The face's size is the bars' height; the readable code below keeps its place.
  int bottom = drawing.bar_top + static_cast<int>(std::lround(look.settings.bar_code.size / kPointsPerInch * kMmPerInch * b));
  // Needs the readable box already placed, since the bars are cut off at its top edge.
  if (drawing.has_readable) bottom = std::min(bottom, drawing.readable_box.GetTop());
  bottom = std::min(bottom, drawing.label.GetHeight());
  if (bottom <= drawing.bar_top) return;
  // Top and bottom are rounded separately and the height is their difference, so both edges land
  // on a dot.
  const int top_dot = static_cast<int>(std::lround(drawing.bar_top * dots));
  const int bottom_dot = static_cast<int>(std::lround(bottom * dots));
  // Joins neighbouring equal modules into one run and emits the dark ones. With left 20 and a
  // module of 8, dark, dark, light, dark gives a bar at 20 that is 16 wide and one at 44 that is 8
  // wide.
  for (int i = 0; i < count;) {
    int end = i;
    while (end < count && modules[end] == modules[i]) ++end;
    if (modules[i]) drawing.bars.emplace_back(left + module * i, top_dot, module * (end - i), bottom_dot - top_dot);
    i = end;
  }
}

// Draws the label on a green ground that then becomes the transparent mask, so that whatever lies
// behind shows at the rounded corners.
wxBitmap LabelPicture(const LabelLook& look, double ppi) {
  const wxSize millimetres = LabelMillimetres(look.settings);
  // Rounded up so that no part of the last millimetre is lost: 50 mm at 96 ppi is 188.98, which
  // makes 189 pixels.
  const wxSize size(static_cast<int>(std::ceil(millimetres.GetWidth() * ppi / kMmPerInch)),
                    static_cast<int>(std::ceil(millimetres.GetHeight() * ppi / kMmPerInch)));
  wxBitmap picture(size, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxGREEN_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRoundedRectangle(0, 0, size.GetWidth(), size.GetHeight(), kCornerRadius);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  DrawLabel(dc, LayOutLabel(dc, look, ppi, 1.0), look);
  // The bitmap has to leave the context before it is converted.
  dc.SelectObject(wxNullBitmap);
  // The smoothed outline blends the background into its edge; what is
  // mostly background is background, so no green seam stays round the label.
  wxImage image = picture.ConvertToImage();
  unsigned char* rgb = image.GetData();
  for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i, rgb += 3)
    if (rgb[1] > rgb[0] + 64 && rgb[1] > rgb[2] + 64) rgb[0] = 0, rgb[1] = 255, rgb[2] = 0;
  // The mask matches this exact colour, which is why the loop above first makes the greenish
  // pixels pure green.
  image.SetMaskColour(0, 255, 0);
  return wxBitmap(image);
}

}  // namespace

int WeightOfCode(int code) {
  for (const WeightCode& entry : kWeights)
    if (entry.code == code) return entry.weight;
  return wxFONTWEIGHT_NORMAL;
}

// The font dialog offers weights between the three the settings keep; each
// is stored as the nearest of them.
int CodeOfWeight(int weight) {
  // With wx's 300, 400 and 700 the limits are 350 and 550, so 500 is stored as normal and 600 as
  // bold.
  if (weight <= (wxFONTWEIGHT_LIGHT + wxFONTWEIGHT_NORMAL) / 2) return kWeightLight;
  if (weight >= (wxFONTWEIGHT_NORMAL + wxFONTWEIGHT_BOLD) / 2) return kWeightBold;
  return kWeightNormal;
}

ui::FontChoice ChoiceOfFont(const FontSetting& font) {
  return {font.face, font.size, StyleOfCode(font.style), WeightOfCode(font.weight)};
}

FontSetting FontOfChoice(const ui::FontChoice& choice) {
  return {choice.face, choice.point_size, CodeOfStyle(choice.style), CodeOfWeight(choice.weight)};
}

// Measuring and drawing both take their font from here; a difference between them would shift the
// centred lines.
wxFont TextFont(const FontSetting& font) {
  return wxFont(wxFontInfo(font.size)
                    .FaceName(wxString::FromUTF8(font.face))
                    .Style(StyleOfCode(font.style))
                    .Weight(WeightOfCode(font.weight)));
}

// A 300 dpi printer against a 96 ppi screen gives 3.125.
double PrinterScale(int printer_ppi, int screen_ppi) {
  return screen_ppi > 0 ? static_cast<double>(printer_ppi) / screen_ppi : 0;
}

LabelDrawing LayOutLabel(wxDC& dc, const LabelLook& look, double ppi, double scale) {
  LabelDrawing drawing;
  // The scale cancels out: 96 ppi at scale 1 and 300 dpi at scale 3.125 both give about 3.78 units
  // per millimetre, so the layouts agree.
  drawing.unit = ppi / (scale * kMmPerInch);
  drawing.dots_per_unit = scale;
  const wxSize millimetres = LabelMillimetres(look.settings);
  drawing.label = wxSize(static_cast<int>(std::lround(millimetres.GetWidth() * drawing.unit)),
                         static_cast<int>(std::lround(millimetres.GetHeight() * drawing.unit)));
  const int after_lines = PlaceLines(dc, look, drawing);
  drawing.bar_top = after_lines + static_cast<int>(std::lround(BarTopAdvance(look) * drawing.unit));
  // Has to come before PlaceBars, which stops the bars at the readable box.
  PlaceReadable(dc, look, drawing);
  PlaceBars(look, drawing);
  return drawing;
}

// Expects the drawing to have been laid out for this context at its current user scale, with the
// same look, whose text font is selected again here.
void DrawLabel(wxDC& dc, const LabelDrawing& drawing, const LabelLook& look) {
  dc.SetFont(TextFont(look.settings.text));
  dc.SetTextForeground(*wxBLACK);
  for (const PlacedText& line : drawing.lines) dc.DrawText(wxString::FromUTF8(line.text), line.at);
  // Without an outline a rectangle covers exactly its own dots, so no bar grows wider than its
  // modules.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  // The bars are in device dots: drawn unscaled, from the same origin.
  double scale_x = 1;
  double scale_y = 1;
  dc.GetUserScale(&scale_x, &scale_y);
  dc.SetUserScale(1, 1);
  for (const wxRect& bar : drawing.bars) dc.DrawRectangle(bar);
  dc.SetUserScale(scale_x, scale_y);
  if (drawing.has_readable) {
    const wxRect& box = drawing.readable_box;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(box);
    // Keeps text that starts above the box, as in the release mode, from painting outside it.
    dc.SetClippingRegion(box);
    dc.DrawText(wxString::FromUTF8(drawing.readable.text), box.GetTopLeft() + drawing.readable.at);
    dc.DestroyClippingRegion();
  }
  dc.SetBrush(wxNullBrush);
  dc.SetPen(wxNullPen);
}

wxBitmap RenderPreview(const LabelLook& look) {
  const double ppi = wxScreenDC().GetPPI().GetWidth();
  const wxBitmap label = LabelPicture(look, ppi);
  wxBitmap target(kPreviewWidth, kPreviewHeight, 24);
  wxMemoryDC dc(target);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // A label 200 wide puts its shadow at x = 128 and itself at 123, five pixels further left and
  // up.
  const wxPoint shadow((kPreviewWidth - label.GetWidth()) / 2, (kPreviewHeight - label.GetHeight()) / 2);
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxGREY_BRUSH);
  dc.DrawRoundedRectangle(shadow, label.GetSize(), kCornerRadius);
  // The last argument applies the mask, so the shadow stays visible round the corners.
  dc.DrawBitmap(label, shadow - wxPoint(kShadowOffset, kShadowOffset), true);
  dc.SelectObject(wxNullBitmap);
  return target;
}

}  // namespace kelo::label
