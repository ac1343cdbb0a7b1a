#include "export/layout/render_content_string.h"

#include "export/layout/render_target.h"

namespace kelo::layout {

LONG CRenderContentString::GetWidth(CRenderTarget* target, CRenderStyles* styles) {
  if (width_ < 0 && target != nullptr) width_ = target->GetTextWidth(text_, styles);
  return width_ < 0 ? 0 : width_;
}

LONG CRenderContentString::GetHeight(CRenderTarget* target, CRenderStyles* styles) {
  if (height_ < 0 && target != nullptr) height_ = target->GetTextHeight(text_, styles);
  return height_ < 0 ? 0 : height_;
}

bool CRenderContentString::Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return target != nullptr && target->DrawText(text_, rectangle, styles);
}

}  // namespace kelo::layout
