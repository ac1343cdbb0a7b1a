/*
 * Draws a rounded panel with a shadow, a gradient, a caption set into its top line, pictures and
 * wrapped body text. Texts, colours, fonts, measures, bytes and pictures sit in maps keyed by part
 * number; the setters fill them, and the getters supply a default for what was not set. A repaint
 * goes from OnPaint to Paint, which derives the geometry from the caption's height and the corner
 * radius and draws from back to front. GetNeededHeight repeats that geometry without drawing, so a
 * change to the layout in one has to be made in the other.
 */
#include "kits/dialog_kit/static_label.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/arrstr.h>
#include <wx/settings.h>

namespace kelo::dialogs {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kLastColourPart = 7;
// Between the caption and the frame line on either side.
constexpr double kCaptionPadding = 2.0;

wxColour ToColour(uint32_t argb) {
  return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

uint32_t ToArgb(const wxColour& colour, uint8_t alpha) {
  return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(colour.Red()) << 16) |
         (static_cast<uint32_t>(colour.Green()) << 8) | colour.Blue();
}

// Paint uses 0 for the caption, 2 for the body text, 3 for the shadow, 4 for the frame line, 5 and
// 6 for the top and bottom of the gradient and 7 for the background. With system colours, parts up
// to 4 take the window text colour, the others the window colour.
uint32_t DefaultColour(int part, bool system) {
  if (system) {
    const wxColour colour =
        wxSystemSettings::GetColour(part <= 4 ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_WINDOW);
    return ToArgb(colour, 0xFF);
  }
  switch (part) {
    case 4: return CStaticLabel::kDimGrey;
    case 5: return kOpaqueWhite;
    case 6:
    case 7: return CStaticLabel::kSnow;
    default: return kOpaqueBlack;
  }
}

// The picture with its alpha scaled by opacity / 255.
wxBitmap WithOpacity(const wxBitmap& picture, uint8_t opacity) {
  if (opacity == 0xFF) return picture;
  wxImage image = picture.ConvertToImage();
  // Without an alpha channel GetAlpha answers null, so one is made before the loop. A pixel at 200
  // under opacity 128 becomes 200 * 128 / 255 = 100.
  if (!image.HasAlpha()) image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  const std::size_t count = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
  for (std::size_t i = 0; i < count; ++i) alpha[i] = static_cast<unsigned char>(alpha[i] * opacity / 255);
  return wxBitmap(image);
}

}  // namespace

CStaticLabel::CStaticLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                           const wxSize& size)
    : wxWindow(parent, id, position, size, wxFULL_REPAINT_ON_RESIZE) {
  SetLabel(label);
  // OnPaint covers the whole client area, so no separate erase is wanted. The full-repaint style
  // belongs with it: frame, gradient and centred text depend on the whole size, so repainting just
  // a newly exposed strip would not do.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStaticLabel::OnPaint, this);
}

void CStaticLabel::SetText(int part, const wxString& text) {
  if (text.empty()) texts_.erase(part);
  else texts_[part] = text;
  Refresh();
}

void CStaticLabel::SetColour(int part, uint32_t argb) {
  colours_[part] = argb;
  Refresh();
}

void CStaticLabel::SetColour(int part, const wxColour& colour, uint8_t alpha) { SetColour(part, ToArgb(colour, alpha)); }

void CStaticLabel::SetLabelFont(int part, const wxFont& font) {
  fonts_[part] = font;
  Refresh();
}

bool CStaticLabel::SetFont(const wxFont& font) {
  // Entry 0 is what GetLabelFont falls back on for a part without a valid font of its own.
  fonts_[0] = font;
  return wxWindow::SetFont(font);
}

void CStaticLabel::SetMeasure(int part, float value) {
  measures_[part] = value;
  Refresh();
}

void CStaticLabel::SetByte(int part, uint8_t value) {
  bytes_[part] = value;
  Refresh();
}

void CStaticLabel::SetPicture(int part, const wxBitmap& picture) {
  // An invalid bitmap removes the picture, so PaintPictures does not meet one stored from here.
  if (picture.IsOk()) pictures_[part] = picture;
  else pictures_.erase(part);
  Refresh();
}

uint32_t CStaticLabel::GetColour(int part) {
  if (part < 0 || part > kLastColourPart) return kOpaqueBlack;
  auto found = colours_.find(part);
  // The default is stored on first use, so this getter changes the map.
  if (found == colours_.end())
    found = colours_.emplace(part, DefaultColour(part, (flags_ & kFlagSystemColours) != 0)).first;
  return found->second;
}

wxString CStaticLabel::GetText(int part) const {
  const auto found = texts_.find(part);
  if (found != texts_.end()) return found->second;
  // The body text is the window's label until part 2 is set, and again once SetText clears it.
  return part == 2 ? GetLabel() : wxString();
}

wxFont CStaticLabel::GetLabelFont(int part) const {
  for (int candidate : {part, 0}) {
    const auto found = fonts_.find(candidate);
    if (found != fonts_.end() && found->second.IsOk()) return found->second;
  }
  return GetFont();
}

float CStaticLabel::GetMeasure(int part) const {
  const auto found = measures_.find(part);
  if (found != measures_.end()) return found->second;
  // Measure 0 is the frame line's width; measure 1 is the corner radius, which is also the margin
  // right of and below the frame.
  return part == 0 ? 1.0f : part == 1 ? 7.0f : 0.0f;
}

uint8_t CStaticLabel::GetByte(int part) const {
  const auto found = bytes_.find(part);
  if (found != bytes_.end()) return found->second;
  return part == 0 ? 64 : 255;
}

void CStaticLabel::OnPaint(wxPaintEvent&) {
  // The paint DC is made even if no graphics context follows, since a paint handler has to create
  // one for the area to count as repainted.
  wxPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
  if (context) Paint(*context, GetClientSize());
}

void CStaticLabel::Paint(wxGraphicsContext& context, const wxSize& size) {
  context.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  context.SetInterpolationQuality(wxINTERPOLATION_BEST);
  const wxFont caption_font = GetLabelFont(1);
  const wxString caption = GetText(1);
  const double h = CaptionHeight(context);
  context.SetFont(caption_font, ToColour(GetColour(0)));
  double caption_width = 0;
  if (!caption.empty()) context.GetTextExtent(caption, &caption_width, nullptr);

  // 1. The background, a pixel beyond the client area on each side.
  context.SetPen(*wxTRANSPARENT_PEN);
  context.SetBrush(wxBrush(ToColour(GetColour(7))));
  context.DrawRectangle(-1, -1, size.x + 2, size.y + 2);

  // 2. The panel's area below half the caption's height.
  const wxRect2DDouble area(0, std::floor(h / 2), size.x, size.y - std::floor(h / 2));
  const double m = std::floor(GetMeasure(1));
  const wxRect2DDouble frame(area.m_x, area.m_y, area.m_width - m, area.m_height - m);

  // 3. The shadow along the right and bottom.
  PaintShadow(context, frame, m + 3);

  // 4. The frame, open at the top where the caption stands.
  const double left = frame.m_x, top = frame.m_y, right = frame.GetRight(), bottom = frame.GetBottom();
  const double gap_start = left + m;
  // A caption 40 wide opens the line from x 7 to 51; without one both ends meet and the outline
  // has no gap.
  const double gap_end = caption.empty() ? gap_start : gap_start + caption_width + 2 * kCaptionPadding;
  wxGraphicsPath path = context.CreatePath();
  path.MoveToPoint(gap_end, top);
  path.AddLineToPoint(right - m, top);
  path.AddArc(right - m, top + m, m, -M_PI / 2, 0, true);
  path.AddLineToPoint(right, bottom - m);
  path.AddArc(right - m, bottom - m, m, 0, M_PI / 2, true);
  path.AddLineToPoint(left + m, bottom);
  path.AddArc(left + m, bottom - m, m, M_PI / 2, M_PI, true);
  path.AddLineToPoint(left, top + m);
  path.AddArc(left + m, top + m, m, M_PI, 3 * M_PI / 2, true);
  path.AddLineToPoint(gap_start, top);
  context.SetBrush(context.CreateLinearGradientBrush(0, top, 0, bottom, ToColour(GetColour(5)), ToColour(GetColour(6))));
  // Filling joins the path's open ends with a straight line, so the gradient reaches across the
  // gap that the stroke leaves.
  context.FillPath(path);
  context.SetBrush(*wxTRANSPARENT_BRUSH);
  context.SetPen(context.CreatePen(wxGraphicsPenInfo(ToColour(GetColour(4))).Width(GetMeasure(0))));
  context.StrokePath(path);
  if (!caption.empty()) {
    context.SetFont(caption_font, ToColour(GetColour(0)));
    context.DrawText(caption, gap_start + kCaptionPadding, top - h / 2);
  }

  // 5. The pictures inside the inner area.
  const wxRect2DDouble inner(area.m_x + h / 2, area.m_y + h / 2, area.m_width - (m + h), area.m_height - (m + h));
  PaintPictures(context, inner);

  // 6. The body text in the middle, each line centred, wrapped at words
  // where it is wider than the inner area.
  const wxString body = GetText(2);
  if (!body.empty()) {
    context.SetFont(GetLabelFont(3), ToColour(GetColour(2)));
    const std::vector<wxString> lines = WrapLines(context, body, inner.m_width);
    double width = 0, line_height = 0;
    context.GetTextExtent("Ag", &width, &line_height);
    // Lines advance by the height of one sample text, so empty ones take the same space. Text
    // taller than the inner area spills over equally above and below.
    double y = inner.m_y + (inner.m_height - line_height * static_cast<double>(lines.size())) / 2;
    for (const wxString& line : lines) {
      context.GetTextExtent(line, &width, nullptr);
      context.DrawText(line, inner.m_x + (inner.m_width - width) / 2, y);
      y += line_height;
    }
  }
}

double CStaticLabel::CaptionHeight(wxGraphicsContext& context) const {
  const wxString caption = GetText(1);
  context.SetFont(GetLabelFont(1), *wxBLACK);
  double width = 0, height = 0;
  // Without a caption a sample text gives the height, so the panel's offsets do not collapse to
  // zero.
  context.GetTextExtent(caption.empty() ? wxString("Ag") : caption, &width, &height);
  return std::floor(height);
}

// As Paint lays the panel out: the frame below half the caption, the inner
// area half a caption inside it and the corner's radius short of its
// right and bottom edges.
int CStaticLabel::GetNeededHeight(int width) const {
  std::unique_ptr<wxGraphicsContext> context(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
  if (!context) return GetClientSize().y;
  const double h = CaptionHeight(*context);
  const double m = std::floor(GetMeasure(1));
  double lines_height = 0;
  const wxString body = GetText(2);
  if (!body.empty()) {
    context->SetFont(GetLabelFont(3), *wxBLACK);
    double line_width = 0, line_height = 0;
    context->GetTextExtent("Ag", &line_width, &line_height);
    lines_height = line_height * static_cast<double>(WrapLines(*context, body, width - (m + h)).size());
  }
  // What Paint takes off the height before the body, plus the body: with h 16, m 7 and two lines
  // of 16 it is 8 + 16 + 7 + 32 = 63.
  return static_cast<int>(std::ceil(std::floor(h / 2) + h + m + lines_height));
}

std::vector<wxString> CStaticLabel::WrapLines(wxGraphicsContext& context, const wxString& text, double width) {
  std::vector<wxString> lines;
  auto fits = [&](const wxString& line) {
    double extent = 0;
    context.GetTextExtent(line, &extent, nullptr);
    return extent <= width;
  };
  // The null escape character turns off wxSplit's escaping, so a backslash in the text stays as it
  // is.
  for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
    wxString line;
    for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
      const wxString longer = line.empty() ? word : line + " " + word;
      // A word that starts a line is taken even when it is too wide, and is not split. With room
      // for ten equally wide characters, "one two three" breaks after "two", since the whole needs
      // 13.
      if (line.empty() || fits(longer)) {
        line = longer;
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    // Pushed even when empty, so a blank line between paragraphs keeps its place.
    lines.push_back(line);
  }
  return lines;
}

// Corner quarters of a radial gradient and edge strips of a linear one,
// from the shadow's colour to transparent.
void CStaticLabel::PaintShadow(wxGraphicsContext& context, const wxRect2DDouble& frame, double width) {
  const uint32_t colour = GetColour(3);
  // Byte 0 replaces the alpha held in colour 3. The clear end keeps the same red, green and blue,
  // so the shadow fades without changing hue.
  const wxColour solid = ToColour((colour & 0x00FFFFFF) | (static_cast<uint32_t>(GetByte(0)) << 24));
  const wxColour clear = ToColour(colour & 0x00FFFFFF);
  const double right = frame.GetRight(), bottom = frame.GetBottom();
  const double top = frame.m_y + width, left = frame.m_x + width;
  context.SetPen(*wxTRANSPARENT_PEN);
  struct Corner {
    double cx, cy, x, y;
  };
  // Each square has the gradient's centre at one of its corners and so shows a quarter of it, and
  // the centres lie at the ends of the strips so that the pieces join. For a frame from y 8 to 93
  // and a width of 10, the top corner covers y 8 to 18 and the right strip 18 to 93.
  for (const Corner& corner : {Corner{right, top, right, top - width}, Corner{right, bottom, right, bottom},
                               Corner{left, bottom, left - width, bottom}}) {
    context.SetBrush(context.CreateRadialGradientBrush(corner.cx, corner.cy, corner.cx, corner.cy, width, solid, clear));
    context.DrawRectangle(corner.x, corner.y, width, width);
  }
  if (bottom > top) {
    context.SetBrush(context.CreateLinearGradientBrush(right, 0, right + width, 0, solid, clear));
    context.DrawRectangle(right, top, width, bottom - top);
  }
  if (right > left) {
    context.SetBrush(context.CreateLinearGradientBrush(0, bottom, 0, bottom + width, solid, clear));
    context.DrawRectangle(left, bottom, right - left, width);
  }
}

void CStaticLabel::PaintPictures(wxGraphicsContext& context, const wxRect2DDouble& inner) {
  if (inner.m_width <= 0 || inner.m_height <= 0) return;
  const auto background = pictures_.find(0);
  const uint8_t opacity = GetByte(1);
  if (background != pictures_.end() && opacity != 0) {
    const wxBitmap picture = WithOpacity(background->second, opacity);
    const double width = picture.GetWidth(), height = picture.GetHeight();
    context.PushState();
    context.Clip(inner.m_x, inner.m_y, inner.m_width, inner.m_height);
    // Mode 1 fits the whole picture in proportion: 400 by 100 in an inner area of 200 by 100 gets
    // scale 0.5 and is drawn 200 by 50, 25 down. Mode 2 centres it at its own size, cut off by the
    // clip; other values stretch it.
    if (picture_mode_ == 1) {
      const double scale = std::min(inner.m_width / width, inner.m_height / height);
      context.DrawBitmap(picture, inner.m_x + (inner.m_width - width * scale) / 2,
                         inner.m_y + (inner.m_height - height * scale) / 2, width * scale, height * scale);
    } else if (picture_mode_ == 2) {
      context.DrawBitmap(picture, inner.m_x + (inner.m_width - width) / 2, inner.m_y + (inner.m_height - height) / 2,
                         width, height);
    } else {
      context.DrawBitmap(picture, inner.m_x, inner.m_y, inner.m_width, inner.m_height);
    }
    // Ends the clipping, so the two corner pictures are drawn whole even where they are larger
    // than the inner area.
    context.PopState();
  }
  if (const auto top_right = pictures_.find(1); top_right != pictures_.end()) {
    const wxBitmap& picture = top_right->second;
    context.DrawBitmap(picture, inner.GetRight() - picture.GetWidth(), inner.m_y, picture.GetWidth(),
                       picture.GetHeight());
  }
  if (const auto bottom_right = pictures_.find(2); bottom_right != pictures_.end()) {
    const wxBitmap& picture = bottom_right->second;
    context.DrawBitmap(picture, inner.GetRight() - picture.GetWidth(), inner.GetBottom() - picture.GetHeight(),
                       picture.GetWidth(), picture.GetHeight());
  }
}

}  // namespace kelo::dialogs
