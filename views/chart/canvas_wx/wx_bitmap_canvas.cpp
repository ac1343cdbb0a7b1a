#include "views/chart/canvas_wx/wx_bitmap_canvas.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "platform/text/code_page.h"

namespace kelo::chart {
namespace {

wxColour ToColour(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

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

std::vector<wxPoint> ToWx(const CPoint* points, std::size_t count) {
  std::vector<wxPoint> result(count);
  for (std::size_t i = 0; i < count; ++i) result[i] = wxPoint(points[i].x, points[i].y);
  return result;
}

}  // namespace

CWxBitmapCanvas::CWxBitmapCanvas(CSize size, CSize resolution)
    : size_(size), resolution_(resolution), bitmap_(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1), 24) {
  dc_ = std::make_unique<wxMemoryDC>(bitmap_);
  PrepareContext();
  dc_->SetBackground(*wxWHITE_BRUSH);
  dc_->Clear();
  dc_->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  OnFontChanged();
}

CWxBitmapCanvas::~CWxBitmapCanvas() { dc_->SelectObject(wxNullBitmap); }

bool CWxBitmapCanvas::Combines() const {
  return GetRasterOperation() == R2_XORPEN || GetRasterOperation() == R2_NOTXORPEN;
}

void CWxBitmapCanvas::ApplyPenAndBrush(wxDC& dc) const {
  const CPen& pen = GetPen();
  dc.SetPen(wxPen(ToColour(pen.colour), std::max(pen.width, 1), ToPenStyle(pen.style)));
  const CBrush& brush = GetBrush();
  if (brush.kind == CBrush::kNull) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  } else {
    dc.SetBrush(wxBrush(ToColour(brush.colour),
                        brush.kind == CBrush::kSolid ? wxBRUSHSTYLE_SOLID : ToHatch(brush.hatch)));
  }
}

template <class DrawShape>
void CWxBitmapCanvas::DrawCombined(DrawShape draw) {
  // The mask: white where the shape's brush (or pen) would paint.
  wxBitmap mask_bitmap(bitmap_.GetWidth(), bitmap_.GetHeight(), 24);
  {
    wxMemoryDC mask(mask_bitmap);
    mask.SetBackground(*wxBLACK_BRUSH);
    mask.Clear();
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
  dc_->SelectObject(wxNullBitmap);
  wxImage image = bitmap_.ConvertToImage();
  const COLORREF colour = GetBrush().kind == CBrush::kNull ? GetPen().colour : GetBrush().colour;
  const unsigned char drawn[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  const bool invert = GetRasterOperation() == R2_NOTXORPEN;
  const unsigned char* mask_pixels = covered.GetData();
  unsigned char* pixels = image.GetData();
  const std::size_t bytes = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3;
  for (std::size_t i = 0; i < bytes; i += 3) {
    if (mask_pixels[i] < 128) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned char combined = static_cast<unsigned char>(pixels[i + c] ^ drawn[c]);
      pixels[i + c] = invert ? static_cast<unsigned char>(~combined) : combined;
    }
  }
  bitmap_ = wxBitmap(image, 24);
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
  if (count < 2) return;
  ApplyPenAndBrush(*dc_);
  std::vector<wxPoint> wx_points = ToWx(points, count);
  dc_->DrawLines(static_cast<int>(wx_points.size()), wx_points.data());
}

void CWxBitmapCanvas::DrawPolygon(const CPoint* points, std::size_t count) {
  if (count < 3) return;
  std::vector<wxPoint> wx_points = ToWx(points, count);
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
  dc_->DrawRoundedRectangle(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height(),
                            std::min(corner.cx, corner.cy) / 2.0);
}

void CWxBitmapCanvas::FillSolidRect(const CRect& rectangle, COLORREF colour) {
  dc_->SetPen(*wxTRANSPARENT_PEN);
  dc_->SetBrush(wxBrush(ToColour(colour)));
  dc_->DrawRectangle(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height());
}

void CWxBitmapCanvas::DrawTextLine(CPoint top_left, const char* text, std::size_t length) {
  dc_->SetTextForeground(ToColour(GetTextColour()));
  const wxString line = ToWx(text, length);
  const LONG escapement = GetFont().lfEscapement;
  if (escapement == 0) {
    dc_->DrawText(line, top_left.x, top_left.y);
  } else {
    dc_->DrawRotatedText(line, top_left.x, top_left.y, escapement / 10.0);
  }
}

CSize CWxBitmapCanvas::MeasureText(const char* text, std::size_t length) {
  wxCoord width = 0;
  wxCoord height = 0;
  dc_->GetTextExtent(ToWx(text, length), &width, &height);
  return {width, height};
}

CTextMetrics CWxBitmapCanvas::GetTextMetrics() {
  const wxFontMetrics metrics = dc_->GetFontMetrics();
  return {metrics.height, metrics.ascent, metrics.descent};
}

wxImage CWxBitmapCanvas::GetImage() {
  dc_->SelectObject(wxNullBitmap);
  wxImage image = bitmap_.ConvertToImage();
  dc_->SelectObject(bitmap_);
  PrepareContext();
  OnClipChanged();
  OnFontChanged();
  return image;
}

void CWxBitmapCanvas::OnClipChanged() {
  dc_->DestroyClippingRegion();
  if (HasClip()) dc_->SetClippingRegion(GetClip().left, GetClip().top, GetClip().Width(), GetClip().Height());
}

void CWxBitmapCanvas::OnFontChanged() {
  const LOGFONT& font = GetFont();
  // A negative height is the characters' height, a positive one the cell's;
  // wx sizes fonts by pixel height either way.
  const int height = font.lfHeight == 0 ? 13 : std::abs(font.lfHeight);
  wxFontInfo info(wxSize(0, height));
  info.FaceName(font.lfFaceName[0] ? wxString(font.lfFaceName) : wxString("Arial"));
  info.Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
  if (font.lfWeight >= FW_BOLD) info.Bold();
  if (font.lfWeight > 0 && font.lfWeight <= FW_LIGHT) info.Light();
  dc_->SetFont(wxFont(info));
}

}  // namespace kelo::chart
