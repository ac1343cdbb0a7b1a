// CRenderTargetPdf: the layout's output target on PDF pages. Every drawing
// request becomes content-stream operators on the current page.
//
// Units: the layout works in hundredths of an inch (an A4 page is 827 by
// 1169 units, 1169 by 827 in landscape). The content of every page starts
// with one scale of 0.72, so that one layout unit is one unit of the
// content stream and all numbers written are whole; the page's media box
// is the A4 sheet in points. x is written as it is; y is flipped against
// the page rectangle's bottom edge B: a layout y becomes B - y.
//
// Text: the baseline lies the font's descent plus one unit above the
// rectangle's bottom edge, so that the whole line stays inside the
// rectangle; GetTextHeight is the font style's size + 1 plus that descent.
// Lines are one unit wide and black; box backgrounds are not painted.
//
// Embedded objects are drawn into a bitmap at two pixels per layout unit
// by the object rasteriser and placed as an image; without a rasteriser
// they are not drawn.
//
// Per page the print process calls NewPage and SetPageRectangle, lets the
// layout draw, then AddPageTo hands the page to the document. Fonts and the
// pages' resources live until the document is written, which must come
// after the last text has been drawn. One export, one thread.
//
// Abstract: the text width and the font dictionaries are the font target's
// (CRenderTargetPdfFontTrueType).
#pragma once

#include "export/layout/render_target.h"
#include "export/pdf_writer/object_rasterizer.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_dictionary_page.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"

namespace kelo::pdf {

class CRenderTargetPdf : public layout::CRenderTarget {
 public:
  // Points per layout unit.
  static constexpr double kScale = 0.72;

  bool DrawLine(const layout::CRenderPoint& from, const layout::CRenderPoint& to,
                layout::CRenderStyleBorder* line) override;
  bool DrawText(LPCSTR text, const layout::CRenderRectangle& rectangle, layout::CRenderStyles* styles) override;
  bool DrawObject(IUnknown* object, const layout::CRenderRectangle& rectangle, layout::CRenderStyles* styles) override;
  bool DrawBitmap(const layout::BitmapInfo* header, const void* bits, const layout::CRenderRectangle& rectangle,
                  layout::CRenderStyles* styles) override;
  // Paints nothing; true when the styles have a background style.
  bool FillBackground(const layout::CRenderRectangle& rectangle, layout::CRenderStyles* styles) override;
  LONG GetTextHeight(LPCSTR text, layout::CRenderStyles* styles) override;
  // The descent of the styles' font below the baseline.
  LONG GetFontHeight(LPCSTR text, layout::CRenderStyles* styles) override;
  bool IsMonochrome() override { return false; }

  // Records the text's characters as drawn in the font; true here.
  virtual bool RegisterFont(const layout::CRenderStyleFont* font, LPCSTR text) { return true; }
  // The simple font dictionary of a font style, listed in the current
  // page's resources; null without a font.
  virtual CPdfObject* GetPdfFont(const layout::CRenderStyleFont* font) = 0;

  // A new empty page and content become the current ones.
  bool NewPage();
  void SetPageRectangle(const layout::CRenderRectangle& rectangle) { page_rectangle_ = rectangle; }
  CPdfObjectGraphicContent* GetContent() const { return content_.Get(); }
  CPdfObjectDictionaryPage* GetPage() const { return page_.Get(); }
  // Gives the current page its media box and contents and appends it to
  // the document; false without a current page.
  bool AddPageTo(CPdfDocument& document);

  // Not owned; it must outlive the drawing. Null draws no objects.
  void SetObjectRasterizer(CObjectRasterizer* rasterizer) { rasterizer_ = rasterizer; }

 protected:
  // A text as the page shows it: the font dictionary to select (none keeps
  // the page's font state) and the string to show.
  struct ShownText {
    kelo::corelib::CManagedObjectPtr<CPdfObject> font;
    kelo::corelib::CManagedObjectPtr<CPdfObjectString> text;
  };
  // Here: GetPdfFont, RegisterFont, and the text as a literal string.
  virtual ShownText ShowText(const layout::CRenderStyleFont* font, LPCSTR text);
  // The descent of the font in layout units; 0 without a font.
  virtual LONG GetDescent(const layout::CRenderStyleFont* font) { return 0; }

 private:
  LONG FlipY(LONG y) const { return page_rectangle_.GetBottom() - y; }
  // q, the image stretched over the rectangle, Q.
  void PlaceImage(kelo::corelib::CManagedObjectPtr<class CPdfObjectImageBitmap> image, const layout::CRenderRectangle& rectangle);

  kelo::corelib::CManagedObjectPtr<CPdfObjectGraphicContent> content_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryPage> page_;
  layout::CRenderRectangle page_rectangle_;
  CObjectRasterizer* rasterizer_ = nullptr;
};

}  // namespace kelo::pdf
