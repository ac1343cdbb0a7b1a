// CRenderTarget: the output device of the print layout. The layout never
// draws by itself: it measures text and draws lines, texts, embedded
// objects and bitmaps through a target (the PDF page, the printer device
// context, the recording target of the tests).
//
// "styles" is always the drawing box's style set and may be null; all
// coordinates are layout units (y downwards). What line widths, colours and
// fonts become on the device, and how layout units map to it, is the
// target's own.
//
// The target also keeps named objects: the print process registers the
// font styles of a page under "Title", "TitleBold", "Content",
// "ContentBold" and "FixedContent", and the stages take them by name. Names
// compare byte by byte, case-sensitively.
//
// Contract on text: GetTextHeight is the height of the whole line,
// descenders included, and DrawText keeps the whole line inside the
// rectangle it is given, so that a descender never reaches into the cell
// below. That rectangle is the text box's inner rectangle: as large as the
// measured text where the box aligns it, as large as the box's room where
// it does not. A target answers the same sizes for the same text and font
// throughout an export, since contents keep what they measured.
#pragma once

#include "export/layout/bitmap_info.h"
#include "export/layout/named_object_map.h"
#include "export/layout/render_object.h"
#include "export/layout/render_point.h"
#include "export/layout/render_rectangle.h"
#include "platform/com/unknown.h"

namespace kelo::layout {

class CRenderStyleBorder;
class CRenderStyleFont;
class CRenderStyles;

inline constexpr char kFontTitle[] = "Title";
inline constexpr char kFontTitleBold[] = "TitleBold";
inline constexpr char kFontContent[] = "Content";
inline constexpr char kFontContentBold[] = "ContentBold";
inline constexpr char kFontFixedContent[] = "FixedContent";

class CRenderTarget : public CRenderObject {
 public:
  // Draw operations answer true when they drew.
  // A straight line; `line` is the border the line stands for.
  virtual bool DrawLine(const CRenderPoint& from, const CRenderPoint& to, CRenderStyleBorder* line) = 0;
  // One line of text (ANSI code page, may be null) in the font style of the
  // styles, starting at the rectangle's left edge.
  virtual bool DrawText(LPCSTR text, const CRenderRectangle& rectangle, CRenderStyles* styles) = 0;
  // The object fills the rectangle, drawn with the aspect and index of the
  // styles' object style.
  virtual bool DrawObject(IUnknown* object, const CRenderRectangle& rectangle, CRenderStyles* styles) = 0;
  // The bitmap stretched over the rectangle.
  virtual bool DrawBitmap(const BitmapInfo* header, const void* bits, const CRenderRectangle& rectangle,
                          CRenderStyles* styles) = 0;
  // Asked only for a box with a background style, with its outer rectangle.
  // False stops the drawing of that box: its borders, content and children.
  virtual bool FillBackground(const CRenderRectangle& rectangle, CRenderStyles* styles) = 0;
  // Sizes in layout units; 0 for a null text or null styles.
  virtual LONG GetTextWidth(LPCSTR text, CRenderStyles* styles) = 0;
  virtual LONG GetTextHeight(LPCSTR text, CRenderStyles* styles) = 0;
  // The font's descent below the baseline; the layout does not ask it.
  virtual LONG GetFontHeight(LPCSTR text, CRenderStyles* styles) = 0;
  // True when the device shows no colours; the layout does not ask it.
  virtual bool IsMonochrome() = 0;

  // The object registered under the name, without a new reference; null
  // for a name never registered or a null name.
  virtual kelo::corelib::CManagedObject* GetNamedObject(LPCSTR name) const;
  // Ignored for a null name or object; otherwise the object is retained and
  // replaces (and releases) what the name held.
  virtual void SetNamedObject(LPCSTR name, kelo::corelib::CManagedObject* object);

  // The named object when it is a font style, else null.
  CRenderStyleFont* GetNamedFont(LPCSTR name) const;

 private:
  CNamedObjectMap named_objects_;
};

}  // namespace kelo::layout
