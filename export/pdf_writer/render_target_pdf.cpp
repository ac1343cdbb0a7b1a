/*
 * Turns layout drawing calls into operator objects appended to the content of the current page.
 * NewPage creates the page and its content together, the drawing methods refuse to work until it
 * has run, and AddPageTo joins the two and passes the page to the document. Text goes through the
 * virtual ShowText, which lets a subclass choose the font and the form of the string. Bitmaps and
 * rasterised objects share PlaceImage, which relies on its callers to save and restore the
 * graphics state.
 */
#include "export/pdf_writer/render_target_pdf.h"

#include "export/layout/render_styles.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_external_object_image.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_image_bitmap.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using layout::CRenderRectangle;
using layout::CRenderStyleFont;
using layout::CRenderStyles;

// The A4 sheet in hundredths of an inch and in points.
constexpr LONG kA4ShortUnits = 827;
constexpr LONG kA4LongUnits = 1169;
// Scaling the layout units would miss the sheet slightly: 827 * 0.72 is 595.44 and 1169 * 0.72 is
// 841.68. AddPageTo therefore uses these values when the page rectangle has exactly the A4 size,
// and the scale for other sizes.
constexpr double kA4ShortPoints = 595.28;
constexpr double kA4LongPoints = 841.89;

// Larger bitmaps of an embedded object are not made.
constexpr ULONGLONG kMaxObjectPixels = 64ULL * 1024 * 1024;

CManagedObjectPtr<CPdfObjectGraphicObjectOperandPosition> Position(LONG x, LONG y) {
  return MakeManaged<CPdfObjectGraphicObjectOperandPosition>(x, y);
}

}  // namespace

bool CRenderTargetPdf::NewPage() {
  content_ = MakeManaged<CPdfObjectGraphicContent>();
  page_ = MakeManaged<CPdfObjectDictionaryPage>();
  // The scale has to be the first operator, because it affects only what follows it. It stands
  // outside any save and restore pair, so it holds for the whole page.
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorCtmModify>(
      MakeManaged<CPdfObjectGraphicObjectOperandMatrix>(kScale, 0.0, 0.0, kScale, 0.0, 0.0)));
  return true;
}

bool CRenderTargetPdf::AddPageTo(CPdfDocument& document) {
  if (!page_ || !content_) return false;
  const LONG width = page_rectangle_.GetWidth();
  const LONG height = page_rectangle_.GetHeight();
  CManagedObjectPtr<CPdfObjectArrayRectangle> box;
  if (width == kA4ShortUnits && height == kA4LongUnits) {
    box = MakeManaged<CPdfObjectArrayRectangle>(0.0, 0.0, kA4ShortPoints, kA4LongPoints);
  } else if (width == kA4LongUnits && height == kA4ShortUnits) {
    box = MakeManaged<CPdfObjectArrayRectangle>(0.0, 0.0, kA4LongPoints, kA4ShortPoints);
  } else {
    box = MakeManaged<CPdfObjectArrayRectangle>(0.0, 0.0, width * kScale, height * kScale);
  }
  return page_->SetMediaBox(box) && page_->SetContents(content_) && document.AddPage(page_);
}

bool CRenderTargetPdf::DrawLine(const layout::CRenderPoint& from, const layout::CRenderPoint& to,
                                layout::CRenderStyleBorder* line) {
  if (!content_) return false;
  // The extra unit puts the line one unit lower on the page than the layout's y. With the page
  // bottom at 1169, a layout y of 100 is written as 1068.
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorPathMove>(Position(from.GetX(), FlipY(from.GetY() + 1))));
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorPathLine>(Position(to.GetX(), FlipY(to.GetY() + 1))));
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorPathStroke>());
  return true;
}

CRenderTargetPdf::ShownText CRenderTargetPdf::ShowText(const CRenderStyleFont* font, LPCSTR text) {
  ShownText shown;
  // Without a font style the text is still shown, but no font is selected and no characters are
  // recorded.
  if (font != nullptr) {
    shown.font = GetPdfFont(font);
    RegisterFont(font, text);
  }
  shown.text = MakeManaged<CPdfObjectString>(text, true);
  return shown;
}

bool CRenderTargetPdf::DrawText(LPCSTR text, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  if (!content_ || text == nullptr) return false;
  const CRenderStyleFont* font = layout::FontOf(styles);
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorTextBegin>());
  const ShownText shown = ShowText(font, text);
  // ShowText returns a font only for a non-null style, which is what allows font to be
  // dereferenced here. An override has to keep to that.
  if (shown.font) {
    content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorTextFont>(
        MakeManaged<CPdfObjectGraphicObjectOperandFont>(shown.font, font->GetSize())));
  }
  // A rectangle bottom of 200 and a descent of 3 give a baseline of 196, written as 973 on a page
  // whose bottom is 1169.
  const LONG baseline = rectangle.GetBottom() - 1 - GetDescent(font);
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorTextPosition>(Position(rectangle.GetLeft(), FlipY(baseline))));
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorTextShow>(MakeManaged<CPdfObjectGraphicObjectOperandText>(shown.text)));
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorTextEnd>());
  return true;
}

void CRenderTargetPdf::PlaceImage(CManagedObjectPtr<CPdfObjectImageBitmap> image,
                                  const CRenderRectangle& rectangle) {
  if (!image) return;
  // PDF draws an image into the unit square, so the matrix stretches that square to the rectangle
  // and moves its origin to the lower left corner. Width 200, height 80, left 100 and bottom 130
  // on a page with bottom 1169 give 200 0 0 80 100 1039. The matrix stays in force afterwards;
  // without the caller's restore it would distort everything drawn later on the page.
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorCtmModify>(MakeManaged<CPdfObjectGraphicObjectOperandMatrix>(
      rectangle.GetWidth(), 0, 0, rectangle.GetHeight(), rectangle.GetLeft(), FlipY(rectangle.GetBottom()))));
  CManagedObjectPtr<CPdfObjectDictionaryStreamExternalObjectImage> xobject =
      MakeManaged<CPdfObjectDictionaryStreamExternalObjectImage>(image, MakeManaged<CPdfObjectFilterFlate>());
  // The image must be listed in the page's resources, since the operator below refers to it from
  // the content. The callers test only content_, which is enough because NewPage sets page_ along
  // with it.
  page_->AddExternalObject(xobject);
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorExternalObject>(
      MakeManaged<CPdfObjectGraphicObjectOperandStreamExternalObject>(xobject)));
}

bool CRenderTargetPdf::DrawObject(IUnknown* object, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  const layout::CRenderStyleObject* style = styles != nullptr ? styles->GetObject() : nullptr;
  if (!content_ || object == nullptr || style == nullptr || rasterizer_ == nullptr) return false;
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorGraphicStateSave>());
  const LONG width = 2 * rectangle.GetWidth();
  const LONG height = 2 * rectangle.GetHeight();
  bool drawn = false;
  // The signs are tested before the casts, as a negative size would turn into a huge unsigned one.
  // The limit of 67,108,864 pixels is reached by a rectangle of 4096 by 4096 units, whose bitmap
  // is 8192 by 8192 and takes 256 MiB.
  if (width > 0 && height > 0 && static_cast<ULONGLONG>(width) * static_cast<ULONGLONG>(height) <= kMaxObjectPixels) {
    // The buffer starts out as zeros, so the image has defined content even where the rasteriser
    // draws nothing.
    std::vector<BYTE> pixels(4 * static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    drawn = rasterizer_->Draw(object, style->GetAspect(), style->GetIndex(), width, height, pixels.data());
    // The image shows what the bitmap holds, also when the object failed.
    PlaceImage(CPdfObjectImageBitmap::Adopt(width, height, std::move(pixels)), rectangle);
  }
  // Reached also when no bitmap was made, so that each save has its restore.
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorGraphicStateRestore>());
  return drawn;
}

bool CRenderTargetPdf::DrawBitmap(const layout::BitmapInfo* header, const void* bits,
                                  const CRenderRectangle& rectangle, CRenderStyles* styles) {
  if (!content_ || header == nullptr || bits == nullptr || styles == nullptr) return false;
  static_assert(sizeof(layout::BitmapInfo) == kBitmapHeaderSize);
  CManagedObjectPtr<CPdfObjectImageBitmap> image = CPdfObjectImageBitmap::Copy(header, bits);
  // The copy is made before any operator is added, so a bitmap that is turned down leaves the page
  // content as it was.
  if (!image) return false;
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorGraphicStateSave>());
  PlaceImage(image, rectangle);
  content_->Add(MakeManaged<CPdfObjectGraphicObjectOperatorGraphicStateRestore>());
  return true;
}

bool CRenderTargetPdf::FillBackground(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return styles != nullptr && styles->GetBackground() != nullptr;
}

LONG CRenderTargetPdf::GetTextHeight(LPCSTR text, CRenderStyles* styles) {
  const CRenderStyleFont* font = layout::FontOf(styles);
  if (text == nullptr || font == nullptr) return 0;
  // A size of 10 with a descent of 3 gives 14. The descent is the one DrawText subtracts, so the
  // two have to change together.
  return font->GetSize() + 1 + GetDescent(font);
}

LONG CRenderTargetPdf::GetFontHeight(LPCSTR text, CRenderStyles* styles) {
  const CRenderStyleFont* font = layout::FontOf(styles);
  return font != nullptr ? GetDescent(font) : 0;
}

}  // namespace kelo::pdf
