/*
 * Draws chart primitives into a 24-bit bitmap through a wx memory context, with shorter routes
 * straight to cairo and pango for thin lines and plain text. Where a primitive has such a route it
 * is tried first; the route reports false before it has drawn anything, and wx or the base class
 * then does the work. Polygons and rectangles under an XOR raster operation are painted into a
 * mask and merged with the bitmap's pixels instead. Selecting the bitmap out and in again means
 * that antialias mode, clip and font must be put back. The text caches share the current font's
 * key, which OnFontChanged sets.
 */
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "platform/text/code_page.h"

namespace kelo::chart {
namespace {

wxColour ToColour(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// PS_DASHDOTDOT shares the dash-dot style, and a style not listed here is drawn solid.
wxPenStyle ToPenStyle(int style) {
  switch (style) {
    case PS_DASH: return wxPENSTYLE_LONG_DASH;
    case PS_DOT: return wxPENSTYLE_DOT;
    case PS_DASHDOT:
    case PS_DASHDOTDOT: return wxPENSTYLE_DOT_DASH;
    case PS_NULL: return wxPENSTYLE_TRANSPARENT;
    default: return wxPENSTYLE_SOLID;
  }
}

wxBrushStyle ToHatch(int hatch) {
  switch (hatch) {
    case HS_VERTICAL: return wxBRUSHSTYLE_VERTICAL_HATCH;
    case HS_FDIAGONAL: return wxBRUSHSTYLE_FDIAGONAL_HATCH;
    case HS_BDIAGONAL: return wxBRUSHSTYLE_BDIAGONAL_HATCH;
    case HS_CROSS: return wxBRUSHSTYLE_CROSS_HATCH;
    case HS_DIAGCROSS: return wxBRUSHSTYLE_CROSSDIAG_HATCH;
    default: return wxBRUSHSTYLE_HORIZONTAL_HATCH;
  }
}

// Texts are ANSI texts of the process code page.
wxString ToWx(const char* text, std::size_t length) {
  std::u16string wide = kelo::text::ToUtf16(std::string_view(text, length));
  wxString result;
  result.reserve(wide.size());
  for (char16_t c : wide) result += wxUniChar(static_cast<unsigned>(c));
  return result;
}

// The dash patterns of one-pixel pens as cairo sets their pixels, counted
// from a line's first end (which is on) to its last (included): runs of
// on and off pixels in turn.
struct DashPattern {
  // Only the first count entries are used; the zeros after them are padding. Even entries are on,
  // odd ones off.
  std::array<int, 4> runs;
  std::size_t count;
};

// Null means the style has no pattern, as with PS_NULL, and sends the caller back to ordinary
// drawing. The patterns are static, so a reference to one may be kept.
const DashPattern* DashPatternOf(int style) {
  static const DashPattern kSolid{{1, 0, 0, 0}, 1};
  static const DashPattern kDot{{2, 2, 0, 0}, 2};
  static const DashPattern kDash{{20, 8, 0, 0}, 2};
  static const DashPattern kDashDot{{10, 5, 4, 2}, 4};
  switch (style) {
    case PS_SOLID: return &kSolid;
    case PS_DOT: return &kDot;
    case PS_DASH: return &kDash;
    case PS_DASHDOT:
    case PS_DASHDOTDOT: return &kDashDot;
    default: return nullptr;
  }
}

// A dash pattern as repeating tiles one pixel across, along a row or a
// column and counted forwards or backwards: the pen's colour where the
// pattern is on, transparent where it is off. A mirrored tile keeps the
// pattern space a whole-pixel translation of the device, which pixman
// repeats on its fast path; a mirroring matrix costs it tens of times more.
class DashTiles {
 public:
  // The pattern is held by reference and must outlive the tiles; the colour is copied.
  DashTiles(const DashPattern& pattern, COLORREF colour) : pattern_(pattern), colour_(colour) {}
  ~DashTiles() {
    // Slots for directions that were not drawn are still null.
    for (cairo_pattern_t* tile : tiles_) {
      if (tile) cairo_pattern_destroy(tile);
    }
  }
  DashTiles(const DashTiles&) = delete;
  DashTiles& operator=(const DashTiles&) = delete;

  // The length after which the pattern repeats, for example 10 + 5 + 4 + 2 = 21 pixels for
  // dash-dot.
  int Period() const {
    int period = 0;
    for (std::size_t run = 0; run < pattern_.count; ++run) period += pattern_.runs[run];
    return period;
  }

  // The tile for lines along a row (horizontal) or a column, whose
  // pattern runs towards higher coordinates (forward) or lower ones; made
  // at the first use.
  cairo_pattern_t* Along(bool horizontal, bool forward) {
    // Slots 0 and 1 hold the row tiles, forward and backward, and slots 2 and 3 the column tiles.
    // The reference lets the next line store a new tile in its slot.
    cairo_pattern_t*& tile = tiles_[(horizontal ? 0 : 2) + (forward ? 0 : 1)];
    if (!tile) tile = Make(horizontal, !forward);
    return tile;
  }

 private:
  cairo_pattern_t* Make(bool horizontal, bool mirrored) const {
    const int period = Period();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, horizontal ? period : 1, horizontal ? 1 : period);
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call after
    // the loop so that it notices the change.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // ARGB32 pixels are native-endian words with premultiplied colour. At full alpha the channels
    // stand unchanged, and a zero word is fully transparent.
    const std::uint32_t on = 0xFF000000u | (std::uint32_t{GetRValue(colour_)} << 16) |
                             (std::uint32_t{GetGValue(colour_)} << 8) | GetBValue(colour_);
    int at = 0;
    for (std::size_t run = 0; run < pattern_.count; ++run) {
      for (int k = 0; k < pattern_.runs[run]; ++k, ++at) {
        const std::uint32_t pixel = run % 2 == 0 ? on : 0u;
        // Mirroring writes the runs from the far end. For dots, with period 4, positions 0 and 1
        // land on places 3 and 2, so the on pixels end the tile.
        const std::size_t place = static_cast<std::size_t>(mirrored ? period - 1 - at : at);
        // Neighbours along a row are 4 bytes apart, those down a column one stride, which cairo
        // chooses and which need not equal the row's width in bytes.
        const std::size_t byte = horizontal ? place * 4 : place * static_cast<std::size_t>(stride);
        std::memcpy(data + byte, &pixel, sizeof pixel);
      }
    }
    cairo_surface_mark_dirty(surface);
    cairo_pattern_t* tile = cairo_pattern_create_for_surface(surface);
    // The pattern holds its own reference to the surface, so only this function's reference is
    // dropped here.
    cairo_surface_destroy(surface);
    cairo_pattern_set_extend(tile, CAIRO_EXTEND_REPEAT);
    // Tiles are shifted by whole pixels, so nearest sampling copies them exactly and does not
    // blend on with off.
    cairo_pattern_set_filter(tile, CAIRO_FILTER_NEAREST);
    return tile;
  }

  const DashPattern& pattern_;
  COLORREF colour_;
  std::array<cairo_pattern_t*, 4> tiles_{};
};

// Caps are round and joins bevelled: a one-pixel curve of thousands of
// points costs a fraction of round joins and sets the same pixels.
wxPen ToPen(const CPen& pen) {
  wxPen result(ToColour(pen.colour), std::max(pen.width, 1), ToPenStyle(pen.style));
  // Wider pens keep wx's default join, because there the shape of a corner is visible.
  if (pen.width <= 1) result.SetJoin(wxJOIN_BEVEL);
  return result;
}

// Builds the key under which fonts, metrics, extents and layouts are kept. The escapement is left
// out, since turning is applied when text is drawn and does not change the wxFont. A font property
// newly used in OnFontChanged must be added here too, or fonts differing only in it would share
// one entry.
std::string FontKey(const LOGFONT& font) {
  // The length is bounded because a face name may fill its array without a terminator.
  std::string key(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  for (LONG value : {font.lfHeight, font.lfWeight, static_cast<LONG>(font.lfItalic), static_cast<LONG>(font.lfUnderline),
                     static_cast<LONG>(font.lfStrikeOut)}) {
    // The separator keeps neighbouring numbers apart: without it, 12 followed by 1 would read the
    // same as 1 followed by 21.
    key += '\x1F';
    key += std::to_string(value);
  }
  return key;
}

// Enough for every label of a few charts; beyond it the cache starts anew.
constexpr std::size_t kMaxKeptExtents = 4096;

std::vector<wxPoint> ToWx(const CPoint* points, std::size_t count) {
  std::vector<wxPoint> result(count);
  for (std::size_t i = 0; i < count; ++i) result[i] = wxPoint(points[i].x, points[i].y);
  return result;
}

}  // namespace

// The bitmap is at least 1 by 1 pixel even for an empty size, while size_ keeps the size that was
// asked for.
CWxBitmapCanvas::CWxBitmapCanvas(CSize size, CSize resolution)
    : size_(size), resolution_(resolution), bitmap_(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1), 24) {
  dc_ = std::make_unique<wxMemoryDC>(bitmap_);
  PrepareContext();
  dc_->SetBackground(*wxWHITE_BRUSH);
  dc_->Clear();
  dc_->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Selects the initial font and fills font_key_, which text drawing and measuring rely on.
  OnFontChanged();
}

// The bitmap is selected out while both it and the context still exist.
CWxBitmapCanvas::~CWxBitmapCanvas() { dc_->SelectObject(wxNullBitmap); }

bool CWxBitmapCanvas::Combines() const {
  return GetRasterOperation() == R2_XORPEN || GetRasterOperation() == R2_NOTXORPEN;
}

// Sets both pen and brush each time, because the context may still hold those of an earlier call,
// such as FillSolidRect's.
void CWxBitmapCanvas::ApplyPenAndBrush(wxDC& dc) const {
  dc.SetPen(ToPen(GetPen()));
  const CBrush& brush = GetBrush();
  if (brush.kind == CBrush::kNull) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  } else {
    dc.SetBrush(wxBrush(ToColour(brush.colour),
                        brush.kind == CBrush::kSolid ? wxBRUSHSTYLE_SOLID : ToHatch(brush.hatch)));
  }
}

// Takes the drawing as a callable on a wxDC, so that the same shape can be painted on the mask.
// The shape is combined in a single colour, the brush's, or the pen's when the brush is null; an
// outline around a filled shape therefore takes the brush's colour too.
template <class DrawShape>
void CWxBitmapCanvas::DrawCombined(DrawShape draw) {
  // The mask: white where the shape's brush (or pen) would paint.
  wxBitmap mask_bitmap(bitmap_.GetWidth(), bitmap_.GetHeight(), 24);
  {
    // The inner scope ends the mask's context before its bitmap is read.
    wxMemoryDC mask(mask_bitmap);
    mask.SetBackground(*wxBLACK_BRUSH);
    mask.Clear();
    // The pixel loop below bypasses the context's clipping, so the clip has to be applied to the
    // mask.
    if (HasClip()) mask.SetClippingRegion(GetClip().left, GetClip().top, GetClip().Width(), GetClip().Height());
    const CPen& pen = GetPen();
    mask.SetPen(pen.style == PS_NULL ? *wxTRANSPARENT_PEN : wxPen(*wxWHITE, std::max(pen.width, 1)));
    const CBrush& brush = GetBrush();
    if (brush.kind == CBrush::kNull) {
      mask.SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
      mask.SetBrush(wxBrush(*wxWHITE, brush.kind == CBrush::kSolid ? wxBRUSHSTYLE_SOLID : ToHatch(brush.hatch)));
    }
    draw(mask);
    mask.SelectObject(wxNullBitmap);
  }
  const wxImage covered = mask_bitmap.ConvertToImage();
  // The bitmap must be out of the context while its pixels are read and while it is replaced.
  dc_->SelectObject(wxNullBitmap);
  wxImage image = bitmap_.ConvertToImage();
  const COLORREF colour = GetBrush().kind == CBrush::kNull ? GetPen().colour : GetBrush().colour;
  const unsigned char drawn[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  const bool invert = GetRasterOperation() == R2_NOTXORPEN;
  const unsigned char* mask_pixels = covered.GetData();
  unsigned char* pixels = image.GetData();
  const std::size_t bytes = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3;
  for (std::size_t i = 0; i < bytes; i += 3) {
    // A smoothed edge in the mask has grey values; from half coverage upwards the pixel counts as
    // inside, below that it is left alone.
    if (mask_pixels[i] < 128) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      // Drawing the same shape twice restores the picture. With a drawn value of 200, a pixel of
      // 255 becomes 55 under XOR and 255 again the second time; with the inversion it goes from
      // 255 to 200 and back to 255.
      const unsigned char combined = static_cast<unsigned char>(pixels[i + c] ^ drawn[c]);
      pixels[i + c] = invert ? static_cast<unsigned char>(~combined) : combined;
    }
  }
  bitmap_ = wxBitmap(image, 24);
  // The context now works on a new bitmap, so its antialias mode, clip and font are applied again
  // before anything else is drawn.
  dc_->SelectObject(bitmap_);
  PrepareContext();
  OnClipChanged();
  OnFontChanged();
}

void CWxBitmapCanvas::PrepareContext() {
  // Lines and fills cover whole pixels, as on the devices the chart was
  // laid out for, and cost far less than smoothed ones; text stays smoothed.
  if (wxGraphicsContext* context = dc_->GetGraphicsContext()) context->SetAntialiasMode(wxANTIALIAS_NONE);
}

void CWxBitmapCanvas::DrawLine(CPoint from, CPoint to) {
  ApplyPenAndBrush(*dc_);
  dc_->DrawLine(from.x, from.y, to.x, to.y);
}

void CWxBitmapCanvas::DrawPolyline(const CPoint* points, std::size_t count) {
  // A single point makes no line, and StrokeSolidPolyline reads the first point without checking
  // the count.
  if (count < 2) return;
  if (StrokeSolidPolyline(points, count)) return;
  ApplyPenAndBrush(*dc_);
  std::vector<wxPoint> wx_points = ToWx(points, count);
  dc_->DrawLines(static_cast<int>(wx_points.size()), wx_points.data());
}

bool CWxBitmapCanvas::StrokeSolidPolyline(const CPoint* points, std::size_t count) {
  const CPen& pen = GetPen();
  // The context is asked for only when the pen is solid, thin and copying; a null pointer stands
  // for either reason to decline.
  cairo_t* cairo = pen.style == PS_SOLID && pen.width <= 1 && !Combines() ? NativeCairo() : nullptr;
  if (!cairo) return false;
  cairo_save(cairo);
  // The path is not part of what cairo_save keeps, so leftovers of an earlier one are dropped
  // here.
  cairo_new_path(cairo);
  // Integer coordinates lie between pixels. Pixel 10 spans 10 to 11, so a stroke one wide centred
  // on 10.5 covers just that pixel, where one centred on 10 would straddle two.
  cairo_move_to(cairo, points[0].x + 0.5, points[0].y + 0.5);
  for (std::size_t i = 1; i < count; ++i) cairo_line_to(cairo, points[i].x + 0.5, points[i].y + 0.5);
  cairo_set_source_rgb(cairo, GetRValue(pen.colour) / 255.0, GetGValue(pen.colour) / 255.0, GetBValue(pen.colour) / 255.0);
  cairo_set_line_width(cairo, 1);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_BEVEL);
  // Clears any dash pattern that an earlier pen left in the context.
  cairo_set_dash(cairo, nullptr, 0, 0);
  cairo_stroke(cairo);
  cairo_restore(cairo);
  return true;
}

void CWxBitmapCanvas::DrawSegments(const CPoint* ends, std::size_t count) {
  // A refusal comes before the first box is filled, so the base class can draw the whole list
  // without doubling a segment.
  if (FillSegmentBoxes(ends, count)) return;
  CCanvas::DrawSegments(ends, count);
}

cairo_t* CWxBitmapCanvas::NativeCairo() const {
  wxGraphicsContext* context = dc_->GetGraphicsContext();
  // The native context is a cairo_t only under the cairo renderer; for another renderer the cast
  // below would be wrong.
  if (!context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
  return static_cast<cairo_t*>(context->GetNativeContext());
}

void CWxBitmapCanvas::LayoutRelease::operator()(_PangoLayout* layout) const { g_object_unref(layout); }

// Takes the ends in pairs, first end then last, and ignores an odd point left over. The pairs are
// checked before anything is drawn, so one slanted line sends the whole list back to the caller.
bool CWxBitmapCanvas::FillSegmentBoxes(const CPoint* ends, std::size_t count) {
  const CPen& pen = GetPen();
  const DashPattern* pattern = DashPatternOf(pen.style);
  if (!pattern || pen.width > 1 || Combines()) return false;
  // A line whose first end lies off the bitmap is drawn as a line: its
  // stroke does not keep the phase from that end at the bitmap's edge.
  const CRect device{0, 0, size_.cx, size_.cy};
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    if (ends[i].x != ends[i + 1].x && ends[i].y != ends[i + 1].y) return false;
    // Only the first end is tested; the last may lie outside, where the box is simply cut off.
    if (!device.PtInRect(ends[i])) return false;
  }
  cairo_t* cairo = NativeCairo();
  if (!cairo) return false;
  // Each line is one box filled with its pattern repeated from its first
  // end: a box per dash would cost a path element per few pixels.
  DashTiles tiles(*pattern, pen.colour);
  cairo_save(cairo);
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const CPoint from = ends[i];
    const CPoint to = ends[i + 1];
    // A segment whose ends coincide counts as horizontal and forward and fills one pixel, which is
    // on because the patterns start with an on run.
    const bool horizontal = from.y == to.y;
    const LONG start = horizontal ? from.x : from.y;
    const LONG end = horizontal ? to.x : to.y;
    const bool forward = end >= start;
    cairo_pattern_t* tile = tiles.Along(horizontal, forward);
    // The tile's first pixel falls on the first end; a mirrored tile's
    // last one does.
    const double offset = static_cast<double>(forward ? -start : tiles.Period() - 1 - start);
    cairo_matrix_t matrix;
    if (horizontal) {
      cairo_matrix_init_translate(&matrix, offset, -static_cast<double>(from.y));
    } else {
      cairo_matrix_init_translate(&matrix, -static_cast<double>(from.x), offset);
    }
    // Segments of the same direction share a tile, so its matrix is set for each one and the box
    // is filled before the next segment changes it.
    cairo_pattern_set_matrix(tile, &matrix);
    cairo_set_source(cairo, tile);
    const LONG first = std::min(start, end);
    // Both ends are included: from 30 to 10 the box starts at 10 and is 21 pixels long.
    const LONG length = std::max(start, end) - first + 1;
    if (horizontal) {
      cairo_rectangle(cairo, first, from.y, length, 1);
    } else {
      cairo_rectangle(cairo, from.x, first, 1, length);
    }
    // Filling also clears the path, so the next box starts alone. The transparent pixels of the
    // tile leave the background showing in the gaps.
    cairo_fill(cairo);
  }
  cairo_restore(cairo);
  // The context's own pen and brush are set anew by every other drawing.
  return true;
}

void CWxBitmapCanvas::DrawPolygon(const CPoint* points, std::size_t count) {
  if (count < 3) return;
  std::vector<wxPoint> wx_points = ToWx(points, count);
  // One callable serves both the bitmap's context and the mask's.
  auto draw = [&](wxDC& dc) { dc.DrawPolygon(static_cast<int>(wx_points.size()), wx_points.data()); };
  if (Combines()) {
    DrawCombined(draw);
    return;
  }
  ApplyPenAndBrush(*dc_);
  draw(*dc_);
}

void CWxBitmapCanvas::DrawRectangle(const CRect& rectangle) {
  auto draw = [&](wxDC& dc) { dc.DrawRectangle(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height()); };
  if (Combines()) {
    DrawCombined(draw);
    return;
  }
  ApplyPenAndBrush(*dc_);
  draw(*dc_);
}

void CWxBitmapCanvas::DrawEllipse(const CRect& rectangle) {
  ApplyPenAndBrush(*dc_);
  dc_->DrawEllipse(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height());
}

void CWxBitmapCanvas::DrawRoundRect(const CRect& rectangle, CSize corner) {
  ApplyPenAndBrush(*dc_);
  // wx takes one radius for both directions, while the corner gives full width and height, so half
  // the smaller is used: a corner of 10 by 6 gives a radius of 3.
  dc_->DrawRoundedRectangle(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height(),
                            std::min(corner.cx, corner.cy) / 2.0);
}

void CWxBitmapCanvas::FillSolidRect(const CRect& rectangle, COLORREF colour) {
  // Without an outline only the given colour is painted. The canvas's own pen and brush stay as
  // they are and are applied again by the next drawing.
  dc_->SetPen(*wxTRANSPARENT_PEN);
  dc_->SetBrush(wxBrush(ToColour(colour)));
  dc_->DrawRectangle(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height());
}

bool CWxBitmapCanvas::ShowKeptLayout(CPoint top_left, const char* text, std::size_t length) {
  const LOGFONT& font = GetFont();
  // These forms need more than a laid-out line at a point, so they are left to wx.
  if (font.lfEscapement != 0 || font.lfUnderline || font.lfStrikeOut) return false;
  cairo_t* cairo = NativeCairo();
  const auto made = fonts_.find(font_key_);
  if (!cairo || made == fonts_.end() || !made->second.GetNativeFontInfo()) return false;
  std::string key = font_key_;
  // The NUL separates font from text; MeasureText builds its keys the same way. Colour is not part
  // of the key, since it is set at each showing.
  key += '\0';
  key.append(text, length);
  auto kept = layouts_.find(key);
  if (kept == layouts_.end()) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, made->second.GetNativeFontInfo()->description);
    const std::string utf8 = kelo::text::AnsiToUtf8(std::string_view(text, length));
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    // Clearing comes before the insertion, or the new layout would be dropped with the rest. It
    // costs only the work of laying out the texts again.
    if (layouts_.size() >= kMaxKeptExtents) layouts_.clear();
    kept = layouts_.emplace(std::move(key), std::unique_ptr<PangoLayout, LayoutRelease>(layout)).first;
  }
  const COLORREF colour = GetTextColour();
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_move_to(cairo, top_left.x, top_left.y);
  // The kept layout may have been made for an earlier cairo context, as the bitmap can be selected
  // anew in between, so it is matched to the present one before it is shown.
  pango_cairo_update_layout(cairo, kept->second.get());
  pango_cairo_show_layout(cairo, kept->second.get());
  cairo_restore(cairo);
  return true;
}

void CWxBitmapCanvas::DrawTextLine(CPoint top_left, const char* text, std::size_t length) {
  if (ShowKeptLayout(top_left, text, length)) return;
  dc_->SetTextForeground(ToColour(GetTextColour()));
  const wxString line = ToWx(text, length);
  const LONG escapement = GetFont().lfEscapement;
  if (escapement == 0) {
    dc_->DrawText(line, top_left.x, top_left.y);
  } else {
    // The escapement is in tenths of a degree: 900 turns the text by 90 degrees.
    dc_->DrawRotatedText(line, top_left.x, top_left.y, escapement / 10.0);
  }
}

// Gives the extent of the unturned line, whatever the font's escapement, and remembers it under
// font and text.
CSize CWxBitmapCanvas::MeasureText(const char* text, std::size_t length) {
  std::string key = font_key_;
  key += '\0';
  key.append(text, length);
  if (auto known = extents_.find(key); known != extents_.end()) return known->second;
  wxCoord width = 0;
  wxCoord height = 0;
  dc_->GetTextExtent(ToWx(text, length), &width, &height);
  if (extents_.size() >= kMaxKeptExtents) extents_.clear();
  extents_.emplace(std::move(key), CSize{width, height});
  return {width, height};
}

// Kept without a limit, since there is only one small entry per font.
CTextMetrics CWxBitmapCanvas::GetTextMetrics() {
  if (auto known = metrics_.find(font_key_); known != metrics_.end()) return known->second;
  const wxFontMetrics metrics = dc_->GetFontMetrics();
  const CTextMetrics result{metrics.height, metrics.ascent, metrics.descent};
  metrics_.emplace(font_key_, result);
  return result;
}

wxImage CWxBitmapCanvas::GetImage() {
  // Selecting the bitmap out finishes pending drawing, so that the image holds it; the lines after
  // the conversion restore the context for further drawing.
  dc_->SelectObject(wxNullBitmap);
  wxImage image = bitmap_.ConvertToImage();
  dc_->SelectObject(bitmap_);
  PrepareContext();
  OnClipChanged();
  OnFontChanged();
  return image;
}

void CWxBitmapCanvas::CopyTo(wxDC& target, wxPoint at) {
  target.Blit(at, wxSize(size_.cx, size_.cy), dc_.get(), wxPoint(0, 0));
}

void CWxBitmapCanvas::OnClipChanged() {
  // wx intersects a new clipping region with the present one, so the old one must go first or the
  // clip could only shrink.
  dc_->DestroyClippingRegion();
  if (HasClip()) dc_->SetClippingRegion(GetClip().left, GetClip().top, GetClip().Width(), GetClip().Height());
}

void CWxBitmapCanvas::OnFontChanged() {
  const LOGFONT& font = GetFont();
  // The key is set before the early return below, because the text functions look up their caches
  // with it even when the font is already known.
  font_key_ = FontKey(font);
  if (auto known = fonts_.find(font_key_); known != fonts_.end()) {
    dc_->SetFont(known->second);
    return;
  }
  // A negative height is the characters' height, a positive one the cell's;
  // wx sizes fonts by pixel height either way.
  const int height = font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
  // A width of 0 leaves the width to the font. Heights of -16 and 16 both give 16 pixels, and a
  // height of 0 gives 13.
  wxFontInfo info(wxSize(0, height));
  info.FaceName(font.lfFaceName[0] ? wxString(font.lfFaceName) : wxString("Arial"));
  info.Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
  // Bold starts at FW_BOLD and light runs from 1 to FW_LIGHT; a weight of 0 means no preference
  // and, like those between, stays normal.
  if (font.lfWeight >= FW_BOLD) info.Bold();
  if (font.lfWeight > 0 && font.lfWeight <= FW_LIGHT) info.Light();
  // The reference stays valid when the map grows, since unordered_map does not move its elements.
  const wxFont& made = fonts_.emplace(font_key_, wxFont(info)).first->second;
  dc_->SetFont(made);
}

}  // namespace kelo::chart
