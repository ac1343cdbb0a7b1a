#include "export/layout/render_content_object.h"

#include "export/layout/render_target.h"

namespace kelo::layout {

bool CRenderContentObject::Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return target != nullptr && target->DrawObject(object_.Get(), rectangle, styles);
}

}  // namespace kelo::layout
