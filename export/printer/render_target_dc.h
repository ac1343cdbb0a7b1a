// CRenderTargetDc: the printer's render target. It draws the laid-out boxes
// of one page on the device context that the caller of the print job hands
// in (a printer's, or a PostScript file's in the tests), with one layout
// unit as one device unit and the layout's origin at the device's origin.
//
// It sets no colour, pen or text alignment of its own: lines take the
// context's current pen, texts its current text colour, with their top left
// corner at the rectangle's; every other state it changes (background mode,
// font, brush) is restored after each operation.
//
// Fonts: a font style becomes a font whose character cell is the style's
// size in device units, weight bold for the bold flag; fonts are kept per
// style key (flags, size, face) for the target's life, so styles with equal
// keys share one font. A face of 32 characters or more makes no font; the
// text then stays in the context's current font.
//
// Embedded objects have no drawing interface on this platform: DrawObject
// answers false. One target per page; the caller's context must outlive it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "export/layout/render_target.h"

class wxDC;
class wxFont;

namespace kelo::printer {

class CRenderTargetDc : public kelo::layout::CRenderTarget {
 public:
  // A null context draws nothing and measures 0.
  explicit CRenderTargetDc(wxDC* dc);
  ~CRenderTargetDc() override;

  bool DrawLine(const kelo::layout::CRenderPoint& from, const kelo::layout::CRenderPoint& to,
                kelo::layout::CRenderStyleBorder* line) override;
  bool DrawText(LPCSTR text, const kelo::layout::CRenderRectangle& rectangle,
                kelo::layout::CRenderStyles* styles) override;
  bool DrawObject(IUnknown* object, const kelo::layout::CRenderRectangle& rectangle,
                  kelo::layout::CRenderStyles* styles) override;
  bool DrawBitmap(const kelo::layout::BitmapInfo* header, const void* bits,
                  const kelo::layout::CRenderRectangle& rectangle, kelo::layout::CRenderStyles* styles) override;
  bool FillBackground(const kelo::layout::CRenderRectangle& rectangle, kelo::layout::CRenderStyles* styles) override;
  LONG GetTextWidth(LPCSTR text, kelo::layout::CRenderStyles* styles) override;
  LONG GetTextHeight(LPCSTR text, kelo::layout::CRenderStyles* styles) override;
  LONG GetFontHeight(LPCSTR text, kelo::layout::CRenderStyles* styles) override;
  // True without a context or for a device of fewer than 16 colours.
  bool IsMonochrome() override;

  // The font of the style, made on first use; null for a null style or a
  // face too long. Owned by the target.
  const wxFont* GetFont(kelo::layout::CRenderStyleFont* style);
  size_t GetFontCount() const { return fonts_.size(); }

 private:
  struct Extent {
    LONG width = 0;
    LONG height = 0;
    LONG descent = 0;
  };
  Extent Measure(LPCSTR text, kelo::layout::CRenderStyles* styles);

  wxDC* dc_;
  std::map<std::string, std::unique_ptr<wxFont>> fonts_;
};

}  // namespace kelo::printer
