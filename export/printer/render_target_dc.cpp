/*
 * Draws laid-out lines, texts, bitmaps and fills on a borrowed wxWidgets device context and
 * measures texts for the layout, turning style objects into wx fonts and brushes. Drawing and
 * measuring a text take the same path through GetFont, so equal styles give equal fonts in both.
 * GetFont keeps the fonts it makes, and a small guard object selects one into the context for the
 * length of one call. The constructor reduces an unusable context to null, which the methods test
 * before they touch it.
 */
#include "export/printer/render_target_dc.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>

#include <vector>

#include "export/layout/render_style.h"
#include "export/layout/render_style_font.h"
#include "export/layout/render_styles.h"
#include "platform/text/code_page.h"

namespace kelo::printer {
namespace {

using kelo::layout::BitmapInfo;
using kelo::layout::CRenderPoint;
using kelo::layout::CRenderRectangle;
using kelo::layout::CRenderStyleFont;
using kelo::layout::CRenderStyles;

// Faces as long as this or longer make no font.
constexpr int kFaceLimit = 32;
// On the usual numeric scale 400 is regular and 700 bold, so bold styles come out one step heavier
// than plain bold.
constexpr int kBoldWeight = 800;
constexpr int kNormalWeight = 400;

// FromUTF8 answers an empty string for bytes that are not valid UTF-8, so handing it the ANSI text
// directly would lose accented texts; hence the conversion first.
wxString ToWx(LPCSTR ansi) { return wxString::FromUTF8(kelo::text::AnsiToUtf8(ansi)); }

// Red sits in the lowest byte: 0x0000FF becomes (255, 0, 0), and 0xFF0000 becomes blue.
wxColour ToColour(kelo::layout::RenderColor color) {
  return wxColour(static_cast<unsigned char>(color & 0xFF), static_cast<unsigned char>((color >> 8) & 0xFF),
                  static_cast<unsigned char>((color >> 16) & 0xFF));
}

// Selects a font for one operation and puts the former one back.
class FontSelection {
 public:
  FontSelection(wxDC& dc, const wxFont* font) : dc_(dc), former_(dc.GetFont()) {
    if (font != nullptr) {
      dc_.SetFont(*font);
    } else if (!former_.IsOk()) {
      // A context without a current font (a new PostScript one) cannot
      // measure or draw text at all.
      dc_.SetFont(*wxNORMAL_FONT);
    }
  }
  ~FontSelection() {
    // Without a valid former font there is nothing to put back, and the font selected by the
    // constructor stays in the context.
    if (former_.IsOk()) dc_.SetFont(former_);
  }

 private:
  wxDC& dc_;
  wxFont former_;
};

// In solid mode a text would paint a box in the text background colour behind its letters and
// cover a fill drawn before it.
class TransparentBackground {
 public:
  explicit TransparentBackground(wxDC& dc) : dc_(dc), former_(dc.GetBackgroundMode()) {
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  }
  ~TransparentBackground() { dc_.SetBackgroundMode(former_); }

 private:
  wxDC& dc_;
  int former_;
};

// The pixels of a bottom-up 24- or 32-bit bitmap as an image; an invalid
// image for any other form or a size the bits cannot hold.
wxImage ImageOf(const BitmapInfo& header, const BYTE* bits) {
  const LONG width = header.biWidth;
  // A negative height marks a bitmap stored top row first; its magnitude is the number of rows.
  const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const int bytes_per_pixel = header.biBitCount / 8;
  if (width <= 0 || height <= 0 || header.biCompression != kelo::layout::kBitmapRgb ||
      (header.biBitCount != 24 && header.biBitCount != 32)) {
    return wxImage();
  }
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and a stride of
  // 16. No length comes with the bits, so the caller must supply stride times height bytes.
  const size_t stride = (static_cast<size_t>(width) * bytes_per_pixel + 3) & ~size_t{3};
  wxImage image(width, height, false);
  for (LONG row = 0; row < height; ++row) {
    // Of 3 rows stored bottom up, image row 0 is read from source row 2; stored top down, it is
    // source row 0.
    const LONG source_row = header.biHeight > 0 ? height - 1 - row : row;
    const BYTE* in = bits + static_cast<size_t>(source_row) * stride;
    // The bytes lie in the order blue, green, red; the fourth byte of a 32-bit pixel is skipped.
    for (LONG x = 0; x < width; ++x, in += bytes_per_pixel) image.SetRGB(x, row, in[2], in[1], in[0]);
  }
  return image;
}

}  // namespace

CRenderTargetDc::CRenderTargetDc(wxDC* dc) : dc_(dc != nullptr && dc->IsOk() ? dc : nullptr) {}

// Defined here, where wxFont is a complete type: the header only declares it, and the font map has
// to delete its fonts.
CRenderTargetDc::~CRenderTargetDc() = default;

bool CRenderTargetDc::DrawLine(const CRenderPoint& from, const CRenderPoint& to, kelo::layout::CRenderStyleBorder*) {
  if (dc_ == nullptr) return false;
  TransparentBackground background(*dc_);
  dc_->DrawLine(from.GetX(), from.GetY(), to.GetX(), to.GetY());
  return true;
}

bool CRenderTargetDc::DrawText(LPCSTR text, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  if (dc_ == nullptr || text == nullptr) return false;
  FontSelection font(*dc_, GetFont(kelo::layout::FontOf(styles)));
  TransparentBackground background(*dc_);
  // Only the top left corner counts; the text is neither wrapped nor clipped to the rectangle.
  dc_->DrawText(ToWx(text), rectangle.GetLeft(), rectangle.GetTop());
  return true;
}

bool CRenderTargetDc::DrawObject(IUnknown*, const CRenderRectangle&, CRenderStyles*) { return false; }

bool CRenderTargetDc::DrawBitmap(const BitmapInfo* header, const void* bits, const CRenderRectangle& rectangle,
                                 CRenderStyles* styles) {
  if (dc_ == nullptr || header == nullptr || bits == nullptr || styles == nullptr) return false;
  wxImage image = ImageOf(*header, static_cast<const BYTE*>(bits));
  if (!image.IsOk() || rectangle.GetWidth() <= 0 || rectangle.GetHeight() <= 0) return false;
  // The image is stretched to fill the rectangle exactly, so its proportions are kept only if the
  // rectangle has them.
  image.Rescale(rectangle.GetWidth(), rectangle.GetHeight(), wxIMAGE_QUALITY_NORMAL);
  dc_->DrawBitmap(wxBitmap(image), rectangle.GetLeft(), rectangle.GetTop());
  return true;
}

bool CRenderTargetDc::FillBackground(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  kelo::layout::CRenderStyleBackground* background = styles != nullptr ? styles->GetBackground() : nullptr;
  if (dc_ == nullptr || background == nullptr) return false;
  const wxBrush former_brush = dc_->GetBrush();
  const wxPen former_pen = dc_->GetPen();
  dc_->SetBrush(wxBrush(ToColour(background->GetColor())));
  // DrawRectangle would otherwise outline the fill with the context's current pen.
  dc_->SetPen(*wxTRANSPARENT_PEN);
  dc_->DrawRectangle(rectangle.GetLeft(), rectangle.GetTop(), rectangle.GetWidth(), rectangle.GetHeight());
  dc_->SetPen(former_pen);
  dc_->SetBrush(former_brush);
  return true;
}

CRenderTargetDc::Extent CRenderTargetDc::Measure(LPCSTR text, CRenderStyles* styles) {
  Extent extent;
  if (dc_ == nullptr || text == nullptr || styles == nullptr) return extent;
  FontSelection font(*dc_, GetFont(kelo::layout::FontOf(styles)));
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc_->GetTextExtent(ToWx(text), &width, &height, &descent);
  extent.width = width;
  extent.height = height;
  extent.descent = descent;
  return extent;
}

LONG CRenderTargetDc::GetTextWidth(LPCSTR text, CRenderStyles* styles) { return Measure(text, styles).width; }

LONG CRenderTargetDc::GetTextHeight(LPCSTR text, CRenderStyles* styles) { return Measure(text, styles).height; }

// The value is just the part below the baseline; GetTextHeight gives the full height.
LONG CRenderTargetDc::GetFontHeight(LPCSTR text, CRenderStyles* styles) {
  // The descent of the font, whatever the text.
  return text != nullptr ? Measure("", styles).descent : 0;
}

bool CRenderTargetDc::IsMonochrome() {
  if (dc_ == nullptr) return true;
  // A depth of 3 bits means 8 colours and counts as monochrome, 4 bits mean 16 and count as
  // colour.
  const int depth = dc_->GetDepth();
  // A device that gives no depth counts as a colour device.
  return depth > 0 && depth < 4;
}

const wxFont* CRenderTargetDc::GetFont(CRenderStyleFont* style) {
  if (style == nullptr || dc_ == nullptr) return nullptr;
  const std::string key(style->GetKey().GetString());
  // The map holds pointers to the fonts, so one handed out earlier stays valid when more fonts are
  // added.
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  if (style->GetFaceName().GetLength() >= kFaceLimit || style->GetSize() <= 0) return nullptr;
  // The character cell in device units, as a point size at the device's
  // resolution.
  const double points = style->GetSize() * 72.0 / dc_->GetPPI().y;
  wxFont font(wxFontInfo(points).FaceName(ToWx(style->GetFaceName())));
  font.SetNumericWeight(style->GetFlags() == kelo::layout::kFontBold ? kBoldWeight : kNormalWeight);
  if (!font.IsOk()) return nullptr;
  auto& slot = fonts_[key];
  slot = std::make_unique<wxFont>(font);
  return slot.get();
}

}  // namespace kelo::printer
