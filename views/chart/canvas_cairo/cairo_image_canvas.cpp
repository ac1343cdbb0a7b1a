/*
 * Draws the chart's lines, shapes and text into a cairo image in memory and hands the picture out
 * as RGB bytes. A shape method builds a path in the one cairo context; FillPath and StrokePath
 * paint it with the current brush and pen but keep it, so the caller clears it afterwards. Text
 * goes through one Pango layout, which carries the current font and the last text set. Colour,
 * dashes and clip stay in the context between calls, so drawing sets its own colour and dashes
 * first.
 */
#include "views/chart/canvas_cairo/cairo_image_canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/code_page.h"

namespace kelo::chart {
namespace {

// The dash patterns in pixels, as the window's canvas draws its pens.
void SetDash(cairo_t* cairo, int style, double width) {
  static const double kDot[] = {2, 2};
  static const double kDash[] = {20, 8};
  static const double kDashDot[] = {10, 5, 4, 2};
  // Patterns grow with the pen: a dash of width 3 is 60 on and 24 off. Widths below one count as
  // one, which keeps the lengths from reaching zero.
  const double scale = std::max(width, 1.0);
  double dashes[4];
  auto set = [&](const double* pattern, int count) {
    for (int i = 0; i < count; ++i) dashes[i] = pattern[i] * scale;
    cairo_set_dash(cairo, dashes, count, 0);
  };
  switch (style) {
    case PS_DOT: set(kDot, 2); break;
    case PS_DASH: set(kDash, 2); break;
    case PS_DASHDOT:
    case PS_DASHDOTDOT: set(kDashDot, 4); break;
    // A solid line must switch dashing off, as the context still holds the pattern of the last
    // dashed pen.
    default: cairo_set_dash(cairo, nullptr, 0, 0);
  }
}

// A hatch repeats every eight pixels: its lines drawn once on a tile.
cairo_pattern_t* MakeHatch(int hatch, COLORREF colour) {
  constexpr int kTile = 8;
  // The tile starts transparent and gets only the hatch lines, so what lies under the filled shape
  // shows between them.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
  cairo_t* cairo = cairo_create(tile);
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_set_line_width(cairo, 1);
  const bool horizontal = hatch == HS_HORIZONTAL || hatch == HS_CROSS;
  const bool vertical = hatch == HS_VERTICAL || hatch == HS_CROSS;
  const bool forward = hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS;
  const bool backward = hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS;
  if (horizontal) cairo_rectangle(cairo, 0, kTile / 2, kTile, 1);
  if (vertical) cairo_rectangle(cairo, kTile / 2, 0, 1, kTile);
  if (horizontal || vertical) cairo_fill(cairo);
  // Forward runs from the top left corner down to the right, backward from the top right down to
  // the left. Both go corner to corner, so the repeated tiles join into unbroken lines.
  for (int i = 0; i < kTile; ++i) {
    if (forward) cairo_rectangle(cairo, i, i, 1, 1);
    if (backward) cairo_rectangle(cairo, kTile - 1 - i, i, 1, 1);
  }
  cairo_fill(cairo);
  cairo_destroy(cairo);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The pattern holds its own reference to the tile, so ours can go. The caller must destroy the
  // returned pattern.
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  return pattern;
}

// Reads points[0] without a check: count must be at least one. The path is left in the context,
// not painted.
void AddPoints(cairo_t* cairo, const CPoint* points, std::size_t count, double offset) {
  cairo_move_to(cairo, points[0].x + offset, points[0].y + offset);
  for (std::size_t i = 1; i < count; ++i) cairo_line_to(cairo, points[i].x + offset, points[i].y + offset);
}

// Odd widths stroke through pixel centres, even ones along pixel edges.
double StrokeOffset(const CPen& pen) { return std::max(pen.width, 1) % 2 == 1 ? 0.5 : 0.0; }

}  // namespace

CCairoImageCanvas::CCairoImageCanvas(CSize size, CSize resolution)
    : size_{std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)}, resolution_(resolution) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size_.cx, size_.cy);
  cairo_ = cairo_create(surface_);
  cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cairo_, 1, 1, 1);
  cairo_paint(cairo_);
  layout_ = pango_cairo_create_layout(cairo_);
  // The layout must exist by now, since OnFontChanged does nothing without one.
  OnFontChanged();
}

CCairoImageCanvas::~CCairoImageCanvas() {
  if (layout_) g_object_unref(layout_);
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

// Cairo reports failure through an object in an error state, not a null pointer, so the states are
// asked. An error in the context stays, so a failed drawing call later also turns this false.
bool CCairoImageCanvas::IsOk() const {
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cairo_) == CAIRO_STATUS_SUCCESS &&
         layout_ != nullptr;
}

void CCairoImageCanvas::SetColour(COLORREF colour) {
  cairo_set_source_rgb(cairo_, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void CCairoImageCanvas::StrokePath() {
  const CPen& pen = GetPen();
  // The path is still there after this return; the caller clears it in either case.
  if (pen.style == PS_NULL) return;
  const double width = std::max(pen.width, 1);
  SetColour(pen.colour);
  cairo_set_line_width(cairo_, width);
  // Round caps take a solid line to its last end; dashes keep their length.
  cairo_set_line_cap(cairo_, pen.style == PS_SOLID ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo_, width <= 1 ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND);
  SetDash(cairo_, pen.style, width);
  // Painting keeps the path, so every caller must end with cairo_new_path, or the next shape would
  // be added to this one.
  cairo_stroke_preserve(cairo_);
}

void CCairoImageCanvas::FillPath() {
  const CBrush& brush = GetBrush();
  if (brush.kind == CBrush::kNull) return;
  if (brush.kind == CBrush::kSolid) {
    SetColour(brush.colour);
    cairo_fill_preserve(cairo_);
    return;
  }
  cairo_pattern_t* hatch = MakeHatch(brush.hatch, brush.colour);
  // The pattern is laid from the canvas's origin, not the shape's, so the hatches of neighbouring
  // shapes line up. This needs the context untransformed here.
  cairo_set_source(cairo_, hatch);
  cairo_fill_preserve(cairo_);
  // The context keeps its own reference while the pattern is its source.
  cairo_pattern_destroy(hatch);
}

// The fill goes first so that the outline lies over its edge.
void CCairoImageCanvas::FillAndStroke() {
  FillPath();
  StrokePath();
  cairo_new_path(cairo_);
}

void CCairoImageCanvas::DrawLine(CPoint from, CPoint to) {
  const CPoint ends[] = {from, to};
  DrawPolyline(ends, 2);
}

void CCairoImageCanvas::DrawPolyline(const CPoint* points, std::size_t count) {
  // Also keeps AddPoints from reading a first point that is not there.
  if (count < 2) return;
  AddPoints(cairo_, points, count, StrokeOffset(GetPen()));
  StrokePath();
  cairo_new_path(cairo_);
}

void CCairoImageCanvas::DrawPolygon(const CPoint* points, std::size_t count) {
  if (count < 3) return;
  AddPoints(cairo_, points, count, StrokeOffset(GetPen()));
  cairo_close_path(cairo_);
  FillAndStroke();
}

void CCairoImageCanvas::DrawRectangle(const CRect& rectangle) {
  if (GetPen().style == PS_NULL) {
    // Without an outline the fill alone covers every pixel of the rectangle.
    cairo_rectangle(cairo_, rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height());
  } else {
    // The path is one less than the rectangle each way, so the outline stays inside. With a pen of
    // width 1, left 2 and right 12 give a path from 2.5 to 11.5, whose stroke covers columns 2 and
    // 11.
    const double offset = StrokeOffset(GetPen());
    cairo_rectangle(cairo_, rectangle.left + offset, rectangle.top + offset, rectangle.Width() - 1,
                    rectangle.Height() - 1);
  }
  FillAndStroke();
}

void CCairoImageCanvas::DrawEllipse(const CRect& rectangle) {
  // At least one, because a scale of zero cannot be inverted and would put the context into an
  // error state for good.
  const double width = std::max<LONG>(rectangle.Width() - 1, 1), height = std::max<LONG>(rectangle.Height() - 1, 1);
  cairo_save(cairo_);
  cairo_translate(cairo_, rectangle.left + StrokeOffset(GetPen()) + width / 2,
                  rectangle.top + StrokeOffset(GetPen()) + height / 2);
  cairo_scale(cairo_, width / 2, height / 2);
  cairo_arc(cairo_, 0, 0, 1, 0, 2 * M_PI);
  // Restored before painting: the path keeps its shape, while the pen's width and the hatch are
  // not stretched by the ellipse's scale.
  cairo_restore(cairo_);
  FillAndStroke();
}

void CCairoImageCanvas::DrawRoundRect(const CRect& rectangle, CSize corner) {
  const double offset = StrokeOffset(GetPen());
  const double left = rectangle.left + offset, top = rectangle.top + offset;
  const double right = left + rectangle.Width() - 1, bottom = top + rectangle.Height() - 1;
  // Corners are circular, from the smaller side of the corner, and never more than half the shape.
  // A 20 by 10 rectangle with a 16 by 16 corner gets min(8, 9.5, 4.5) = 4.5.
  const double radius = std::min({std::min(corner.cx, corner.cy) / 2.0, (right - left) / 2, (bottom - top) / 2});
  cairo_new_sub_path(cairo_);
  // The arcs run clockwise from the top right; cairo joins each to the end of the one before with
  // a straight line, which makes the sides.
  cairo_arc(cairo_, right - radius, top + radius, radius, -M_PI / 2, 0);
  cairo_arc(cairo_, right - radius, bottom - radius, radius, 0, M_PI / 2);
  cairo_arc(cairo_, left + radius, bottom - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cairo_, left + radius, top + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo_);
  FillAndStroke();
}

// Uses neither pen nor brush. Whole coordinates cover left to right - 1 and top to bottom - 1, and
// cairo_fill clears the path itself.
void CCairoImageCanvas::FillSolidRect(const CRect& rectangle, COLORREF colour) {
  SetColour(colour);
  cairo_rectangle(cairo_, rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height());
  cairo_fill(cairo_);
}

void CCairoImageCanvas::SetLayoutText(const char* text, std::size_t length) {
  // Pango takes UTF-8 only. The length counts bytes of the incoming text, which needs no
  // terminating zero.
  const std::string utf8 = kelo::text::AnsiToUtf8(std::string_view(text, length));
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
}

void CCairoImageCanvas::DrawTextLine(CPoint top_left, const char* text, std::size_t length) {
  if (!layout_) return;
  SetLayoutText(text, length);
  // Smoothing, position and rotation hold for this text alone; the shapes need the unsmoothed,
  // untransformed context back.
  cairo_save(cairo_);
  cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
  cairo_translate(cairo_, top_left.x, top_left.y);
  // The escapement turns counter-clockwise in tenths of a degree; y runs down.
  if (const LONG escapement = GetFont().lfEscapement; escapement != 0) cairo_rotate(cairo_, -escapement * M_PI / 1800);
  SetColour(GetTextColour());
  // Pango must be told of the context's new transformation before it draws, or the layout would
  // keep the settings of the last one.
  pango_cairo_update_layout(cairo_, layout_);
  pango_cairo_show_layout(cairo_, layout_);
  cairo_restore(cairo_);
  // Tells the layout of the restored context, so that measuring after rotated text works without
  // the rotation.
  pango_cairo_update_layout(cairo_, layout_);
}

// Gives the unrotated size, whatever the font's escapement, and leaves the text in the layout.
CSize CCairoImageCanvas::MeasureText(const char* text, std::size_t length) {
  if (!layout_) return {};
  SetLayoutText(text, length);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout_, &width, &height);
  return {width, height};
}

CTextMetrics CCairoImageCanvas::GetTextMetrics() {
  if (!layout_) return {};
  PangoContext* context = pango_layout_get_context(layout_);
  PangoFontMetrics* metrics =
      pango_context_get_metrics(context, pango_layout_get_font_description(layout_), nullptr);
  // Each part is rounded from Pango units to pixels before adding, so the height is exactly their
  // sum: 11.6 and 2.8 give 12 + 3 = 15, not 14.
  const LONG ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics));
  const LONG descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return {ascent + descent, ascent, descent};
}

std::vector<std::uint8_t> CCairoImageCanvas::GetRgb() {
  // Cairo may hold back drawing; it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface_);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size_.cx) * size_.cy * 3);
  // A failed canvas still gives a buffer of the full size, all zero.
  if (!IsOk()) return rgb;
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::uint8_t* to = rgb.data();
  for (LONG y = 0; y < size_.cy; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (LONG x = 0; x < size_.cx; ++x) {
      // A pixel is one 32-bit word in the machine's byte order with red in bits 16 to 23, so
      // shifting gives the right bytes on either byte order.
      const std::uint32_t pixel = row[x];
      *to++ = static_cast<std::uint8_t>(pixel >> 16);
      *to++ = static_cast<std::uint8_t>(pixel >> 8);
      *to++ = static_cast<std::uint8_t>(pixel);
    }
  }
  return rgb;
}

void CCairoImageCanvas::OnClipChanged() {
  // cairo_clip can only narrow the clip, so the old one must go first for a larger one to take
  // effect.
  cairo_reset_clip(cairo_);
  if (!HasClip()) return;
  const CRect& clip = GetClip();
  cairo_rectangle(cairo_, clip.left, clip.top, clip.Width(), clip.Height());
  cairo_clip(cairo_);
}

void CCairoImageCanvas::OnFontChanged() {
  if (!layout_) return;
  const LOGFONT& font = GetFont();
  PangoFontDescription* description = pango_font_description_new();
  // The name may fill its array without a terminating zero; strnlen stops at the array's end.
  const std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  pango_font_description_set_family(description, face.empty() ? "Arial" : face.c_str());
  // A negative height is the characters' height, a positive one the cell's;
  // both are taken as the font's pixel size, as the window's canvas does.
  const int height = font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
  // An absolute size is in pixels, not points, so the canvas's resolution does not change it: 13
  // pixels are passed as 13 * 1024 = 13312.
  pango_font_description_set_absolute_size(description, static_cast<double>(height) * PANGO_SCALE);
  pango_font_description_set_style(description, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Both scales put normal at 400 and bold at 700. Zero leaves Pango's normal weight.
  if (font.lfWeight > 0) pango_font_description_set_weight(description, static_cast<PangoWeight>(font.lfWeight));
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);
  // A new list replaces the old one even when empty, so the last font's underline or strikeout
  // does not linger.
  PangoAttrList* attributes = pango_attr_list_new();
  if (font.lfUnderline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.lfStrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
}

}  // namespace kelo::chart
