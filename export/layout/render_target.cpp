#include "export/layout/render_target.h"

#include "export/layout/render_style_font.h"

namespace kelo::layout {

using kelo::corelib::CManagedObject;

CManagedObject* CRenderTarget::GetNamedObject(LPCSTR name) const { return named_objects_.Get(name); }

void CRenderTarget::SetNamedObject(LPCSTR name, CManagedObject* object) { named_objects_.Set(name, object); }

CRenderStyleFont* CRenderTarget::GetNamedFont(LPCSTR name) const {
  return dynamic_cast<CRenderStyleFont*>(GetNamedObject(name));
}

}  // namespace kelo::layout
