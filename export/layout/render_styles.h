// CRenderStyles: the style set of a box, one counted slot per style kind,
// all empty at first.
//
// A getter answers the style without a new reference; with create, an empty
// slot first gets the kind's default style (all values 0). A setter stores
// a counted reference, and null empties the slot. The free functions below
// read a style set that may be missing, as the boxes do.
#pragma once

#include "export/layout/render_rectangle.h"
#include "export/layout/render_style.h"
#include "export/layout/render_style_borders.h"
#include "export/layout/render_style_font.h"
#include "export/layout/render_style_size.h"

namespace kelo::layout {

class CRenderStyles : public CRenderObject {
 public:
  CRenderStyleMargin* GetMargin(bool create = false) { return Get(margin_, create); }
  CRenderStylePadding* GetPadding(bool create = false) { return Get(padding_, create); }
  CRenderStyleBorders* GetBorders(bool create = false) { return Get(borders_, create); }
  CRenderStylePosition* GetPosition(bool create = false) { return Get(position_, create); }
  CRenderStyleFont* GetFont(bool create = false) { return Get(font_, create); }
  CRenderStyleObject* GetObject(bool create = false) { return Get(object_, create); }
  CRenderStyleSize* GetSize(bool create = false) { return Get(size_, create); }
  CRenderStyleIndent* GetIndent(bool create = false) { return Get(indent_, create); }
  CRenderStyleAlignment* GetAlignment(bool create = false) { return Get(alignment_, create); }
  CRenderStyleLayout* GetLayout(bool create = false) { return Get(layout_, create); }
  CRenderStyleBackground* GetBackground(bool create = false) { return Get(background_, create); }
  // The size of a box's content rather than of the box (bitmaps read it).
  CRenderStyleSize* GetContentSize(bool create = false) { return Get(content_size_, create); }

  void SetMargin(CRenderStyleMargin* style) { margin_ = style; }
  void SetPadding(CRenderStylePadding* style) { padding_ = style; }
  void SetBorders(CRenderStyleBorders* style) { borders_ = style; }
  void SetPosition(CRenderStylePosition* style) { position_ = style; }
  void SetFont(CRenderStyleFont* style) { font_ = style; }
  void SetObject(CRenderStyleObject* style) { object_ = style; }
  void SetSize(CRenderStyleSize* style) { size_ = style; }
  void SetIndent(CRenderStyleIndent* style) { indent_ = style; }
  void SetAlignment(CRenderStyleAlignment* style) { alignment_ = style; }
  void SetLayout(CRenderStyleLayout* style) { layout_ = style; }
  void SetBackground(CRenderStyleBackground* style) { background_ = style; }
  void SetContentSize(CRenderStyleSize* style) { content_size_ = style; }

 private:
  template <class T>
  static T* Get(kelo::corelib::CManagedObjectPtr<T>& slot, bool create) {
    if (!slot && create) slot = kelo::corelib::MakeManaged<T>();
    return slot.Get();
  }

  kelo::corelib::CManagedObjectPtr<CRenderStyleMargin> margin_;
  kelo::corelib::CManagedObjectPtr<CRenderStylePadding> padding_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBorders> borders_;
  kelo::corelib::CManagedObjectPtr<CRenderStylePosition> position_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleFont> font_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleObject> object_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleSize> size_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleIndent> indent_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleAlignment> alignment_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleLayout> layout_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBackground> background_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleSize> content_size_;
};

// The style of one kind of a style set that may be null; none is made.
inline CRenderStyleFont* FontOf(CRenderStyles* styles) { return styles ? styles->GetFont() : nullptr; }
inline CRenderStyleSize* SizeOf(CRenderStyles* styles) { return styles ? styles->GetSize() : nullptr; }
inline CRenderStyleBorders* BordersOf(CRenderStyles* styles) { return styles ? styles->GetBorders() : nullptr; }

// The width of the inner border (between table cells), 0 without one.
LONG InnerBorderWidth(CRenderStyles* styles);

// Margin, border widths and padding summed across (left and right) and down
// (top and bottom); a missing style set, style or border counts 0. The
// inner border never counts here.
LONG HorizontalInsets(CRenderStyles* styles);
LONG VerticalInsets(CRenderStyles* styles);

// The inward steps that place a box: each takes its values off the
// rectangle, signed (left += left, right -= right, ...).
CRenderRectangle WithoutMargin(const CRenderRectangle& rectangle, CRenderStyles* styles);
CRenderRectangle WithoutBorders(const CRenderRectangle& rectangle, CRenderStyles* styles);
CRenderRectangle WithoutPadding(const CRenderRectangle& rectangle, CRenderStyles* styles);

}  // namespace kelo::layout
