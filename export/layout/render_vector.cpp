#include "export/layout/render_vector.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

CRenderVector::CRenderVector(LONG x1, LONG y1, LONG x2, LONG y2)
    : from_(MakeManaged<CRenderPoint>(x1, y1)), to_(MakeManaged<CRenderPoint>(x2, y2)) {}

CRenderPoint* CRenderVector::GetFrom(bool create) {
  if (!from_ && create) from_ = MakeManaged<CRenderPoint>();
  return from_.Get();
}

CRenderPoint* CRenderVector::GetTo(bool create) {
  if (!to_ && create) to_ = MakeManaged<CRenderPoint>();
  return to_.Get();
}

}  // namespace kelo::layout
