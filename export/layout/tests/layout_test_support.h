// Small builders the layout tests share: boxes of a fixed size, text boxes
// in the recording target's fonts, and style sets of one size or alignment.
#pragma once

#include <ostream>

#include "export/layout/render_content_object.h"
#include "export/layout/render_content_string.h"
#include "export/layout/render_div_with_content.h"
#include "export/layout/render_styles.h"
#include "export/layout/render_target.h"

namespace kelo::layout::test {

inline kelo::corelib::CManagedObjectPtr<CRenderStyles> SizeStyles(double width, ULONG width_unit, double height, ULONG height_unit) {
  auto styles = kelo::corelib::MakeManaged<CRenderStyles>();
  styles->SetSize(kelo::corelib::MakeManaged<CRenderStyleSize>(width, width_unit, height, height_unit));
  return styles;
}

inline kelo::corelib::CManagedObjectPtr<CRenderStyles> AlignStyles(ULONG horizontal, ULONG vertical) {
  auto styles = kelo::corelib::MakeManaged<CRenderStyles>();
  styles->SetAlignment(kelo::corelib::MakeManaged<CRenderStyleAlignment>(horizontal, vertical));
  return styles;
}

// A box whose content is width by height, whatever the target.
inline kelo::corelib::CManagedObjectPtr<CRenderDivWithContent> FixedBox(LONG width, LONG height, CRenderStyles* styles = nullptr) {
  return kelo::corelib::MakeManaged<CRenderDivWithContent>(kelo::corelib::MakeManaged<CRenderContentObject>(nullptr, width, height), styles);
}

// A text box in a font of the given size; size 8 makes the recording
// target's lines 10 high.
inline kelo::corelib::CManagedObjectPtr<CRenderDivWithContent> TextBox(LPCSTR text, LONG font_size = 8,
                                                        CRenderStyles* styles = nullptr) {
  kelo::corelib::CManagedObjectPtr<CRenderStyles> own = styles ? kelo::corelib::CManagedObjectPtr<CRenderStyles>(styles) : kelo::corelib::MakeManaged<CRenderStyles>();
  own->SetFont(kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", font_size, 0));
  return kelo::corelib::MakeManaged<CRenderDivWithContent>(kelo::corelib::MakeManaged<CRenderContentString>(text), own);
}

inline ULONG CountOf(kelo::corelib::CManagedObject* object) {
  const ULONG count = object->AddRef();
  object->Release();
  return count;
}

inline CRenderRectangle OuterOf(CRenderDivBase* box) {
  CRenderRectangle rectangle;
  box->GetOuterRectangle(rectangle);
  return rectangle;
}

inline CRenderRectangle InnerOf(CRenderDivBase* box) {
  CRenderRectangle rectangle;
  box->GetRectangle(rectangle);
  return rectangle;
}

}  // namespace kelo::layout::test

namespace kelo::layout {
// Rectangles print as (l, t, r, b) in test failures.
inline void PrintTo(const CRenderRectangle& r, std::ostream* out) {
  *out << "(" << r.GetLeft() << ", " << r.GetTop() << ", " << r.GetRight() << ", " << r.GetBottom() << ")";
}
}  // namespace kelo::layout
