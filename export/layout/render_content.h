// CRenderContent: what a content box (CRenderDivWithContent) holds — a line
// of text, an embedded object or a bitmap. A content tells its size for a
// target and the style set of its box (which may be null) and draws itself
// into the rectangle the box gives it, always through the target.
#pragma once

#include "export/layout/render_object.h"
#include "export/layout/render_rectangle.h"

namespace kelo::layout {

class CRenderStyles;
class CRenderTarget;

class CRenderContent : public CRenderObject {
 public:
  virtual LONG GetWidth(CRenderTarget* target, CRenderStyles* styles) = 0;
  virtual LONG GetHeight(CRenderTarget* target, CRenderStyles* styles) = 0;
  // True when drawn.
  virtual bool Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) = 0;
};

}  // namespace kelo::layout
