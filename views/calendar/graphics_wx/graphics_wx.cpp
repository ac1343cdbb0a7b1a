/*
 * Draws the calendar through wxWidgets' cairo context, putting shapes straight on cairo and text
 * on it through Pango. BeginPaint, BeginBitmap or BeginMeasure opens a session, ending the one
 * before; without a session the drawing calls do nothing and the measuring calls give null or 0.
 * Window painting goes to a buffer that EndPaint copies to the window. Paths are recorded as steps
 * and replayed when they are filled or stroked. Measuring and drawing text share TextLayout, which
 * keeps finished layouts and refreshes them when the transform or font options have changed.
 */
#include "views/calendar/graphics_wx/graphics_wx.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/window.h>

#include "platform/text/code_page.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Argb holds alpha in the top byte, then red, green and blue, whereas wxColour wants alpha last:
// 0xFF0000FF becomes (0, 0, 255, 255), opaque blue.
wxColour ToColour(Argb colour) {
  return wxColour((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, (colour >> 24) & 0xFF);
}

// A size of 0 or less is raised to 1, so the font request has a usable size.
wxFont ToFont(const CCalendarFont& font) {
  return wxFont(wxFontInfo(std::max(1, font.GetSize())).FaceName(font.GetFace()).Bold(font.IsBold()));
}

// Arcs become short lines, so that ellipses and circles take one path and
// the joins to the figure's lines stay where the caller put them.
constexpr int kArcStepsPerQuarter = 16;

// A direction from the centre, scaled by the radii in AddArc. As y grows downwards on the drawing,
// growing angles run clockwise.
struct UnitPoint {
  double cos = 0;
  double sin = 0;
};

// The points of an arc of the unit circle, `steps` lines from
// `start_angle` over `sweep_angle` degrees.
std::vector<UnitPoint> ArcPoints(int32_t start_angle, int32_t sweep_angle, int steps) {
  std::vector<UnitPoint> points;
  // One more point than lines, since both ends are included.
  points.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    // The cast keeps the fraction: 90 degrees in 16 steps are 5.625 each, which whole numbers
    // would cut. `steps` must be at least 1.
    const double degrees = start_angle + static_cast<double>(sweep_angle) * i / steps;
    const double radians = degrees * std::numbers::pi / 180.0;
    points.push_back({std::cos(radians), std::sin(radians)});
  }
  return points;
}

// The quarter circles every rounded corner takes, reckoned once: sines
// and cosines are the most of building an outline.
const std::vector<UnitPoint>* QuarterArc(int32_t start_angle, int32_t sweep_angle) {
  // Built on the first call and then shared. -90 and 270 are the same quarter, entered twice so
  // that callers may name it either way.
  static const std::vector<UnitPoint> kQuarters[] = {
      ArcPoints(-90, 90, kArcStepsPerQuarter), ArcPoints(0, 90, kArcStepsPerQuarter),
      ArcPoints(90, 90, kArcStepsPerQuarter), ArcPoints(180, 90, kArcStepsPerQuarter),
      ArcPoints(270, 90, kArcStepsPerQuarter)};
  // Anything but a forward quarter from a multiple of 90 gives null, and the caller reckons the
  // points itself. The range check also keeps the index below within the five entries: -90 gives 0
  // and 270 gives 4.
  if (sweep_angle != 90 || start_angle % 90 != 0 || start_angle < -90 || start_angle > 270) return nullptr;
  return &kQuarters[start_angle / 90 + 1];
}

// Colour channels as cairo takes them.
struct Rgba {
  // Each byte is scaled to 0 to 1, so 0x80 becomes about 0.502. Colours are not multiplied by
  // alpha here, as cairo takes them plain.
  explicit Rgba(Argb colour)
      : red(((colour >> 16) & 0xFF) / 255.0),
        green(((colour >> 8) & 0xFF) / 255.0),
        blue((colour & 0xFF) / 255.0),
        alpha(((colour >> 24) & 0xFF) / 255.0) {}
  double red, green, blue, alpha;
};

void SetSource(cairo_t* cairo, Argb colour) {
  const Rgba rgba(colour);
  cairo_set_source_rgba(cairo, rgba.red, rgba.green, rgba.blue, rgba.alpha);
}

// A solid pen of `width` in `colour`.
void SetPen(cairo_t* cairo, Argb colour, int32_t width, cairo_line_cap_t cap, cairo_line_join_t join) {
  SetSource(cairo, colour);
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, cap);
  cairo_set_line_join(cairo, join);
  // Dashes are part of the cairo state, which is shared with the toolkit, so a pattern set earlier
  // would otherwise show in this stroke.
  cairo_set_dash(cairo, nullptr, 0, 0.0);
}

// The figures as the calls gave them, put on the drawing when it is filled
// or stroked.
class CCalendarPathWx : public CCalendarPath {
 public:
  void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    // The first point joins an open figure. (0,0)-(10,0) followed by (10,0)-(10,5) is thus one
    // figure, and a second line that starts elsewhere gets a connecting line.
    To(x1, y1);
    steps_.push_back({Step::kLine, static_cast<double>(x2), static_cast<double>(y2)});
  }
  void AddArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t start_angle,
              int32_t sweep_angle) override {
    // Halved as doubles, so an odd size keeps its true centre: a width of 5 gives a radius of 2.5.
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    const double cx = x + rx;
    const double cy = y + ry;
    // The number of lines follows the sweep: 360 degrees take 64, while 5 degrees reckon to 0 and
    // are raised to 1, which also keeps ArcPoints from dividing by 0.
    const int steps = std::max(1, static_cast<int>(std::abs(sweep_angle) * kArcStepsPerQuarter / 90));
    const std::vector<UnitPoint>* quarter = QuarterArc(start_angle, sweep_angle);
    const std::vector<UnitPoint> other = quarter ? std::vector<UnitPoint>() : ArcPoints(start_angle, sweep_angle, steps);
    // Refers either to the shared table or to `other`, which therefore has to live as long as the
    // loop.
    const std::vector<UnitPoint>& points = quarter ? *quarter : other;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double px = cx + rx * points[i].cos;
      const double py = cy + ry * points[i].sin;
      // Only the first point may start a figure or join the open one. A rounded outline is made
      // this way, as each arc is joined to the end of the line before it.
      if (i == 0) {
        To(px, py);
      } else {
        steps_.push_back({Step::kLine, px, py});
      }
    }
  }
  void AddPolygon(const std::vector<PolygonPoint>& points) override {
    if (points.empty()) return;
    // A polygon starts with its own move and is never joined to a figure that is still open.
    steps_.push_back({Step::kMove, static_cast<double>(points.front().x), static_cast<double>(points.front().y)});
    for (std::size_t i = 1; i < points.size(); ++i) {
      steps_.push_back({Step::kLine, static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    }
    steps_.push_back({Step::kClose});
    // The polygon is closed, so the next line or arc must start afresh and not run on from its
    // first corner.
    open_ = false;
  }
  void CloseFigure() override {
    // Closing twice, or with nothing open, adds no step.
    if (open_) steps_.push_back({Step::kClose});
    open_ = false;
  }

  // Makes the figures the drawing's path.
  void Put(cairo_t* cairo) const {
    // Drops whatever path was left on the drawing, which would otherwise be filled or stroked
    // along with this one. The steps themselves stay, so one path can be filled and then outlined.
    cairo_new_path(cairo);
    for (const PathStep& step : steps_) {
      switch (step.step) {
        case Step::kMove:
          cairo_move_to(cairo, step.x, step.y);
          break;
        case Step::kLine:
          cairo_line_to(cairo, step.x, step.y);
          break;
        case Step::kClose:
          cairo_close_path(cairo);
          break;
      }
    }
  }

 private:
  enum class Step : uint8_t { kMove, kLine, kClose };
  struct PathStep {
    Step step;
    double x = 0;
    double y = 0;
  };

  // Joins the open figure or starts one.
  void To(double x, double y) {
    // This is where a figure begins: kMove if none is open, otherwise a kLine from the last point.
    steps_.push_back({open_ ? Step::kLine : Step::kMove, x, y});
    open_ = true;
  }

  std::vector<PathStep> steps_;
  // True from a figure's first point until it is closed; it decides between move and line in To.
  bool open_ = false;
};

// Null for a path of another implementation, which the callers skip without drawing.
const CCalendarPathWx* AsWx(const CCalendarPath& path) { return dynamic_cast<const CCalendarPathWx*>(&path); }

// A pen of odd width at whole coordinates straddles two pixel rows; half a
// pixel puts it on the row right or below, as the calendar's lines expect.
double PenOffset(int32_t pen_width) { return pen_width % 2 == 1 ? 0.5 : 0.0; }

// A blend from `from` at the first point to `to` at the second, kept
// beyond both.
void SetLinearGradient(cairo_t* cairo, double x1, double y1, double x2, double y2, Argb from, Argb to) {
  // Cairo's gradients carry their end colours on by default, so no extend mode has to be set.
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x1, y1, x2, y2);
  for (const auto& [offset, colour] : {std::pair{0.0, from}, std::pair{1.0, to}}) {
    const Rgba rgba(colour);
    cairo_pattern_add_color_stop_rgba(pattern, offset, rgba.red, rgba.green, rgba.blue, rgba.alpha);
  }
  cairo_set_source(cairo, pattern);
  // The drawing holds its own reference to the pattern, so this gives up only the one from its
  // creation.
  cairo_pattern_destroy(pattern);
}

}  // namespace

// Goes through EndContext so that clips, layouts, context and bitmap are let go in the order they
// need, not in that of the members.
CCalendarGraphicsWx::~CCalendarGraphicsWx() { EndContext(); }

// Null outside a session, and the shape calls below use that as their test.
cairo_t* CCalendarGraphicsWx::Cairo() const {
  return context_ ? static_cast<cairo_t*>(context_->GetNativeContext()) : nullptr;
}

// Layouts are GObjects, so the smart pointer gives back a reference and does not delete.
void CCalendarTextLayouts::LayoutRelease::operator()(PangoLayout* layout) const { g_object_unref(layout); }

void CCalendarTextLayouts::OptionsRelease::operator()(cairo_font_options_t* options) const {
  cairo_font_options_destroy(options);
}

namespace {

// The format bits that change how a text is laid out, as against where
// its lines are put. For turned text the direction orders its columns,
// never the letters within one: a single turned line reads as it is
// written.
uint32_t LayoutFormat(uint32_t format) {
  // Alignment counts only for wrapped text, where Pango places each line within the width. For a
  // single line DrawString reckons the place, so left, right and centred captions share one kept
  // layout.
  const uint32_t wrapping = (format & kTextWordBreak) ? (kTextWordBreak | kTextCenter | kTextRight) : 0;
  // For turned text the right-to-left bit is dropped here, so ApplyLayoutFormat leaves its
  // letters' direction alone.
  const uint32_t direction = (format & kTextVertical) ? kTextVertical : kTextRightToLeft;
  return format & (direction | wrapping);
}

void ApplyLayoutFormat(PangoLayout* layout, uint32_t layout_format, int width) {
  if (layout_format & kTextRightToLeft) {
    // With automatic direction on, the text's own letters would override the base direction set
    // next.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_context_set_base_dir(pango_layout_get_context(layout), PANGO_DIRECTION_RTL);
    // The direction was changed on the context behind the layout's back, and the layout keeps its
    // old result until it is told.
    pango_layout_context_changed(layout);
  }
  if (layout_format & kTextWordBreak) {
    // Pango counts in 1024ths of a pixel, so 80 pixels become 81920. A word too long for the width
    // is broken between letters by the mode set next.
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, (layout_format & kTextCenter)  ? PANGO_ALIGN_CENTER
                                       : (layout_format & kTextRight) ? PANGO_ALIGN_RIGHT
                                                                      : PANGO_ALIGN_LEFT);
  }
}

// Everything that shapes the layout has to be in the key, or two different texts would share one.
// The zero bytes keep text and face apart, so "ab" with "c" differs from "a" with "bc". Colour is
// left out, as it is set when drawing.
std::string LayoutKey(const std::string& text, const CCalendarFont& font, uint32_t layout_format, int width) {
  std::string key = text;
  key.push_back('\0');
  key += font.GetFace();
  key.push_back('\0');
  key += std::to_string(font.GetSize()) + (font.IsBold() ? "b" : "r") + std::to_string(layout_format) + "/" +
         std::to_string(width);
  return key;
}

// Enough for every caption of a busy month several times over.
constexpr std::size_t kMaximumLayouts = 512;

}  // namespace

// Makes a plain unwrapped layout; wrapping and a forced direction are added by ApplyLayoutFormat.
// It needs a context, and gives null when there is no cairo drawing or the font can't be made.
CCalendarGraphicsWx::LayoutPtr CCalendarGraphicsWx::MakeLayout(const std::string& text, const CCalendarFont& font) {
  cairo_t* cairo = static_cast<cairo_t*>(context_->GetNativeContext());
  if (!cairo) return {};
  const wxFont made = ToFont(font);
  if (!made.IsOk() || !made.GetNativeFontInfo()) return {};
  LayoutPtr layout(pango_cairo_create_layout(cairo));
  pango_layout_set_font_description(layout.get(), made.GetNativeFontInfo()->description);
  pango_layout_set_width(layout.get(), -1);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
  // The direction follows the first letter that has one; the weak base direction below serves
  // texts without any, such as plain numbers, which then run left to right.
  pango_layout_set_auto_dir(layout.get(), TRUE);
  pango_context_set_base_dir(pango_layout_get_context(layout.get()), PANGO_DIRECTION_WEAK_LTR);
  // Pango accepts only UTF-8. The length passed on is that of the converted bytes, which may
  // exceed that of `text`.
  const std::string utf8 = kelo::text::AnsiToUtf8(text);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

// Returns a layout that stays owned here. It may be gone after the next TextLayout call or
// EndContext, so callers use it at once and don't release it.
PangoLayout* CCalendarGraphicsWx::TextLayout(const std::string& text, const CCalendarFont& font, uint32_t format,
                                             int box_width) {
  if (!context_) return nullptr;
  cairo_t* cairo = static_cast<cairo_t*>(context_->GetNativeContext());
  if (!cairo) return nullptr;
  const uint32_t layout_format = LayoutFormat(format);
  // The box matters only for wrapped text. Using -1 otherwise both turns wrapping off and lets
  // boxes of different widths share a kept layout.
  const int width = (layout_format & kTextWordBreak) ? std::max(0, box_width) : -1;
  if (layout_format & kTextVertical) {
    // Turned text has one slot of its own outside the map, as DrawString updates it under the
    // turned transform, which the record in KeptLayout would know nothing of.
    turned_layout_ = MakeLayout(text, font);
    if (!turned_layout_) return nullptr;
    ApplyLayoutFormat(turned_layout_.get(), layout_format, width);
    // Measured as drawn untransformed; drawing updates it again turned.
    pango_cairo_update_layout(cairo, turned_layout_.get());
    return turned_layout_.get();
  }
  std::string key = LayoutKey(text, font, layout_format, width);
  auto& layouts = layouts_->layouts_;
  auto found = layouts.find(key);
  if (found == layouts.end()) {
    LayoutPtr made = MakeLayout(text, font);
    if (!made) return nullptr;
    ApplyLayoutFormat(made.get(), layout_format, width);
    // Emptied as a whole when full, and before the new entry goes in so that it survives. Layouts
    // returned earlier end here.
    if (layouts.size() >= kMaximumLayouts) layouts.clear();
    found = layouts.emplace(std::move(key), KeptLayout{std::move(made)}).first;
  }
  // A kept layout may have been made under another transform or for another surface, so each use
  // checks it.
  UpdateLayout(found->second);
  return found->second.layout.get();
}

// Updating makes Pango lay the text out again, so it is done only when something that affects
// glyph sizes has changed.
void CCalendarGraphicsWx::UpdateLayout(KeptLayout& kept) {
  cairo_t* cairo = Cairo();
  cairo_matrix_t matrix;
  cairo_get_matrix(cairo, &matrix);
  // The drawing and its surface each carry font options, and Pango takes both into account, so
  // both are compared. On first use none are kept, which forces the update.
  CCalendarTextLayouts::OptionsPtr drawing_options(cairo_font_options_create());
  CCalendarTextLayouts::OptionsPtr target_options(cairo_font_options_create());
  cairo_get_font_options(cairo, drawing_options.get());
  cairo_surface_get_font_options(cairo_get_target(cairo), target_options.get());
  // Moving the text changes nothing of its layout.
  if (kept.xx == matrix.xx && kept.yx == matrix.yx && kept.xy == matrix.xy && kept.yy == matrix.yy &&
      kept.drawing_options && cairo_font_options_equal(kept.drawing_options.get(), drawing_options.get()) &&
      kept.target_options && cairo_font_options_equal(kept.target_options.get(), target_options.get())) {
    return;
  }
  pango_cairo_update_layout(cairo, kept.layout.get());
  kept.xx = matrix.xx;
  kept.yx = matrix.yx;
  kept.xy = matrix.xy;
  kept.yy = matrix.yy;
  kept.drawing_options = std::move(drawing_options);
  kept.target_options = std::move(target_options);
}

// The context draws on the bitmap selected in `dc`, so `dc` must live until EndContext. On false
// there may be no context, and the drawing calls then do nothing.
bool CCalendarGraphicsWx::StartContext(wxMemoryDC& dc) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (!renderer || !dc.IsOk()) return false;
  context_.reset(renderer->CreateContext(dc));
  if (!context_) return false;
  // Sessions start with hard edges; smoothing is switched on by SetSmoothingMode where wanted.
  context_->SetAntialiasMode(wxANTIALIAS_NONE);
  context_->SetInterpolationQuality(wxINTERPOLATION_NONE);
  // Lines and outlines put their own half pixel (PenOffset); paths lie on
  // the coordinates they are given, as smoothed outlines are meant to.
  context_->DisableOffset();
  return true;
}

// Harmless when nothing is open, so each Begin call starts with it. The order matters: clips are
// popped while there is still a context, the context goes before the bitmap it draws on is
// deselected, and the memory DC goes last.
void CCalendarGraphicsWx::EndContext() {
  while (clip_depth_ > 0) PopClip();
  // Only own_layouts_ is emptied; a store elsewhere that layouts_ points to keeps its layouts.
  own_layouts_.layouts_.clear();
  turned_layout_.reset();
  context_.reset();
  if (memory_dc_) memory_dc_->SelectObject(wxNullBitmap);
  memory_dc_.reset();
}

bool CCalendarGraphicsWx::BeginPaint(wxWindow* window) {
  EndContext();
  // Reset first, so that a session that fails to start reports empty bounds and not those of the
  // last one.
  width_ = height_ = 0;
  window_ = window;
  if (!window) return false;
  // Made even if nothing can be drawn afterwards, as a wxPaintDC is what tells the system that the
  // paint event was dealt with.
  paint_dc_ = std::make_unique<wxPaintDC>(window);
  const wxSize client = window->GetClientSize();
  if (!paint_dc_->IsOk() || client.GetWidth() <= 0 || client.GetHeight() <= 0) return false;
  buffer_ = wxBitmap(client.GetWidth(), client.GetHeight(), 32);
  if (!buffer_.IsOk()) return false;
  memory_dc_ = std::make_unique<wxMemoryDC>(buffer_);
  width_ = client.GetWidth();
  height_ = client.GetHeight();
  return StartContext(*memory_dc_);
}

void CCalendarGraphicsWx::EndPaint() {
  if (!context_ || !paint_dc_) return;
  // Deselects the buffer from the memory DC and finishes its drawing; a bitmap still selected
  // there can't be relied on as a source for DrawBitmap.
  EndContext();
  paint_dc_->DrawBitmap(buffer_, 0, 0);
}

// Draws straight on the caller's bitmap, with no buffer and no copy at the end. The bitmap has to
// live until the session ends.
bool CCalendarGraphicsWx::BeginBitmap(wxBitmap& bitmap) {
  EndContext();
  width_ = height_ = 0;
  if (!bitmap.IsOk()) return false;
  memory_dc_ = std::make_unique<wxMemoryDC>(bitmap);
  width_ = bitmap.GetWidth();
  height_ = bitmap.GetHeight();
  return StartContext(*memory_dc_);
}

bool CCalendarGraphicsWx::BeginMeasure() {
  EndContext();
  width_ = height_ = 0;
  // One pixel is enough, as measuring needs a drawing for Pango to take its font settings from but
  // puts nothing on it. The bounds stay 0 by 0.
  buffer_ = wxBitmap(1, 1, 32);
  if (!buffer_.IsOk()) return false;
  memory_dc_ = std::make_unique<wxMemoryDC>(buffer_);
  return StartContext(*memory_dc_);
}

CManagedObjectPtr<CCalendarRectangle> CCalendarGraphicsWx::GetBounds() {
  return MakeManaged<CCalendarRectangle>(0, 0, width_, height_);
}

bool CCalendarGraphicsWx::Clear(Argb colour) {
  if (!context_) return false;
  context_->PushState();
  // Clears the whole area whatever clip is set; PopState brings the clip back.
  context_->ResetClip();
  // Replaces the pixels, alpha included. The usual mode would blend a half-transparent colour with
  // what was there.
  context_->SetCompositionMode(wxCOMPOSITION_SOURCE);
  context_->SetPen(*wxTRANSPARENT_PEN);
  context_->SetBrush(context_->CreateBrush(wxBrush(ToColour(colour))));
  context_->DrawRectangle(0, 0, width_, height_);
  context_->PopState();
  return true;
}

// The calls below draw on cairo itself, in the state the toolkit's pens
// and brushes give it: the toolkit's shapes each make a drawing of their
// own to hold a path, which costs more than the shape.
void CCalendarGraphicsWx::FillRectangle(Argb colour, const CCalendarRectangle& bounds) {
  cairo_t* cairo = Cairo();
  if (!cairo) return;
  SetSource(cairo, colour);
  // Starts from an empty path, as cairo adds each rectangle to whatever path is already there.
  cairo_new_path(cairo);
  cairo_rectangle(cairo, bounds.GetX(), bounds.GetY(), bounds.GetWidth(), bounds.GetHeight());
  cairo_fill(cairo);
}

void CCalendarGraphicsWx::DrawRectangle(Argb colour, int32_t pen_width, const CCalendarRectangle& bounds) {
  cairo_t* cairo = Cairo();
  if (!cairo) return;
  const double offset = PenOffset(pen_width);
  SetPen(cairo, colour, pen_width, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_JOIN_MITER);
  cairo_new_path(cairo);
  // The far edges lie at x plus width. At x 0 with width 10 and a pen of 1, the lines fill columns
  // 0 and 10, so the outline is 11 wide, one more than the filled rectangle.
  cairo_rectangle(cairo, bounds.GetX() + offset, bounds.GetY() + offset, bounds.GetWidth(), bounds.GetHeight());
  cairo_stroke(cairo);
}

void CCalendarGraphicsWx::DrawLine(Argb colour, int32_t pen_width, const CCalendarPoint& from,
                                   const CCalendarPoint& to) {
  cairo_t* cairo = Cairo();
  if (!cairo) return;
  const double offset = PenOffset(pen_width);
  cairo_new_path(cairo);
  cairo_move_to(cairo, from.GetX() + offset, from.GetY() + offset);
  cairo_line_to(cairo, to.GetX() + offset, to.GetY() + offset);
  // Butt caps end the line exactly at its two points; round ones would carry a wide pen past them.
  SetPen(cairo, colour, pen_width, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

void CCalendarGraphicsWx::FillRectangleGradient(const CCalendarRectangle& bounds, Argb top, Argb bottom) {
  cairo_t* cairo = Cairo();
  if (!cairo) return;
  const double y = bounds.GetY();
  // Both points have the same x, so the blend runs straight down from the top edge to the bottom
  // one.
  SetLinearGradient(cairo, bounds.GetX(), y, bounds.GetX(), y + bounds.GetHeight(), top, bottom);
  cairo_new_path(cairo);
  cairo_rectangle(cairo, bounds.GetX(), y, bounds.GetWidth(), bounds.GetHeight());
  cairo_fill(cairo);
}

void CCalendarGraphicsWx::FillPolygon(Argb colour, const std::vector<PolygonPoint>& points) {
  if (!context_ || points.empty()) return;
  CCalendarPathWx path;
  path.AddPolygon(points);
  // Goes through the path fill and so takes its even-odd rule, which leaves doubly covered parts
  // of a self-crossing polygon empty.
  FillPath(path, colour);
}

// Each call needs its PopClip, and EndContext pops what is left over. Any mode but kClipIntersect
// drops the clips around it, yet only within the pushed state, so they are back after the pop.
void CCalendarGraphicsWx::PushClip(const CCalendarRectangle& bounds, int32_t mode) {
  if (!context_) return;
  context_->PushState();
  ++clip_depth_;
  if (mode != kClipIntersect) context_->ResetClip();
  context_->Clip(bounds.GetX(), bounds.GetY(), bounds.GetWidth(), bounds.GetHeight());
}

void CCalendarGraphicsWx::PopClip() {
  if (!context_ || clip_depth_ == 0) return;
  // Cairo's saved state holds the smoothing too, behind the back of the
  // toolkit's record of it: smoothing set inside the clip stays set.
  const wxAntialiasMode smoothing = context_->GetAntialiasMode();
  context_->PopState();
  --clip_depth_;
  // Only cairo's side has to be put right here, as the toolkit's record already holds this mode.
  cairo_set_antialias(static_cast<cairo_t*>(context_->GetNativeContext()),
                      smoothing == wxANTIALIAS_NONE ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
}

CManagedObjectPtr<CCalendarPath> CCalendarGraphicsWx::CreatePath() {
  if (!context_) return {};
  return MakeManaged<CCalendarPathWx>();
}

void CCalendarGraphicsWx::FillPath(const CCalendarPath& path, Argb colour) {
  const CCalendarPathWx* wx_path = AsWx(path);
  cairo_t* cairo = Cairo();
  if (!cairo || !wx_path) return;
  wx_path->Put(cairo);
  SetSource(cairo, colour);
  // With the even-odd rule a figure inside another cuts a hole in it, whichever way round either
  // was drawn.
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cairo);
}

void CCalendarGraphicsWx::FillPathGradient(const CCalendarPath& path, const CCalendarRectangle& bounds, Argb start,
                                           Argb end, int32_t angle) {
  const CCalendarPathWx* wx_path = AsWx(path);
  cairo_t* cairo = Cairo();
  if (!cairo || !wx_path) return;
  // The blend runs through the box's centre along the angle and reaches
  // its corners at both ends.
  const double radians = angle * std::numbers::pi / 180.0;
  const double dx = std::cos(radians);
  const double dy = std::sin(radians);
  // Half the box's extent along the angle. A box of 100 by 50 gives 50 at 0 degrees, 25 at 90 and
  // about 53 at 45, where the ends reach past the sides to the corners.
  const double half = (std::abs(bounds.GetWidth() * dx) + std::abs(bounds.GetHeight() * dy)) / 2.0;
  const double cx = bounds.GetX() + bounds.GetWidth() / 2.0;
  const double cy = bounds.GetY() + bounds.GetHeight() / 2.0;
  wx_path->Put(cairo);
  SetLinearGradient(cairo, cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half, start, end);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cairo);
}

// Unlike DrawRectangle and DrawLine this adds no half pixel: the outline is centred on the path as
// given, the same path that a fill covers.
void CCalendarGraphicsWx::DrawPath(const CCalendarPath& path, Argb colour, int32_t pen_width) {
  const CCalendarPathWx* wx_path = AsWx(path);
  cairo_t* cairo = Cairo();
  if (!cairo || !wx_path) return;
  wx_path->Put(cairo);
  SetPen(cairo, colour, pen_width, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

// Saves the mode for a matching PopSmoothingMode, which ignores a call with nothing saved.
void CCalendarGraphicsWx::PushSmoothingMode() {
  if (context_) smoothing_.push_back(context_->GetAntialiasMode());
}

void CCalendarGraphicsWx::PopSmoothingMode() {
  if (!context_ || smoothing_.empty()) return;
  context_->SetAntialiasMode(smoothing_.back());
  smoothing_.pop_back();
}

void CCalendarGraphicsWx::SetSmoothingMode(int32_t mode) {
  // This call only switches smoothing on; other modes change nothing. The way back is
  // PopSmoothingMode, so the mode has to be pushed first.
  if (context_ && mode == kSmoothingAntiAlias) context_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

int32_t CCalendarGraphicsWx::GetFontHeight(const CCalendarFont& font) {
  if (!context_) return 0;
  // The empty text is only a means to reach the font as Pango resolves it for this drawing. The
  // height therefore holds for the font, not for particular letters.
  PangoLayout* layout = TextLayout("", font, 0, 0);
  if (!layout) return 0;
  PangoFontMetrics* metrics =
      pango_context_get_metrics(pango_layout_get_context(layout), pango_layout_get_font_description(layout),
                                nullptr);
  if (!metrics) return 0;
  const int height = pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
  pango_font_metrics_unref(metrics);
  // Ascent and descent are in 1024ths of a pixel and are rounded up: 14541, about 14.2 pixels,
  // gives 15, so lines set at this distance don't cut into each other.
  return PANGO_PIXELS_CEIL(height);
}

CManagedObjectPtr<CCalendarSize> CCalendarGraphicsWx::MeasureString(const std::string& text,
                                                                   const CCalendarFont& font, uint32_t) {
  if (!context_) return {};
  // Measured without wrapping, turning or a forced direction, as the format is not used. On
  // failure the result is null, not a size of 0.
  PangoLayout* layout = TextLayout(text, font, 0, 0);
  if (!layout) return {};
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  return MakeManaged<CCalendarSize>(width, height);
}

// Draws within `bounds` and cuts off what goes beyond. Horizontal alignment comes from Pango for
// wrapped text and from the offset reckoned here for the rest.
void CCalendarGraphicsWx::DrawString(const std::string& text, const CCalendarFont& font,
                                     const CCalendarRectangle& bounds, Argb colour, uint32_t format) {
  if (!context_ || text.empty()) return;
  cairo_t* cairo = static_cast<cairo_t*>(context_->GetNativeContext());
  const bool vertical = (format & kTextVertical) != 0;
  // Turned text is laid out in the box as seen from its right edge.
  const int box_width = vertical ? bounds.GetHeight() : bounds.GetWidth();
  const int box_height = vertical ? bounds.GetWidth() : bounds.GetHeight();
  PangoLayout* layout = TextLayout(text, font, format, box_width);
  if (!layout) return;
  // Later bits win over earlier ones: centre over right over left, top
  // over vertical centre.
  double horizontal = 0.0;
  if (format & kTextRight) horizontal = 1.0;
  if (format & kTextCenter) horizontal = 0.5;
  double vertical_share = 0.0;
  if (format & kTextVerticalCenter) vertical_share = 0.5;
  if (format & kTextTop) vertical_share = 0.0;
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  // With a box of 100 and a text of 40, right gives 60 and centre 30. A text wider than its box
  // gets a negative offset when centred, and the clip then cuts it at both ends. Wrapped text
  // starts at 0, as Pango has already aligned it within the box.
  const double x = (format & kTextWordBreak) ? 0.0 : (box_width - width) * horizontal;
  const double y = (box_height - height) * vertical_share;
  // Clip, transform and colour all change below; the restore at the end takes them back for the
  // next call.
  cairo_save(cairo);
  cairo_rectangle(cairo, bounds.GetX(), bounds.GetY(), bounds.GetWidth(), bounds.GetHeight());
  cairo_clip(cairo);
  if (vertical) {
    // The origin goes to the box's top right corner, then a quarter turn clockwise makes the text
    // run down and its lines stack leftwards. For a box at (10, 20) that is 20 wide, text point
    // (5, 3) lands at (27, 25). The shift must precede the turn, or it would be turned too.
    cairo_translate(cairo, bounds.GetX() + bounds.GetWidth(), bounds.GetY());
    cairo_rotate(cairo, std::numbers::pi / 2);
  } else {
    cairo_translate(cairo, bounds.GetX(), bounds.GetY());
  }
  SetSource(cairo, colour);
  cairo_move_to(cairo, x, y);
  // TextLayout measured this layout unturned, so it has to be fitted to the turned drawing before
  // it is shown. Upright text was only moved, which needs no update.
  if (vertical) pango_cairo_update_layout(cairo, layout);
  pango_cairo_show_layout(cairo, layout);
  cairo_restore(cairo);
}

}  // namespace kelo::calendar
