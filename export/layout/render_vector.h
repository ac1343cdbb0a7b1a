// CRenderVector: a line from one point to another; the table keeps its cell
// separators as vectors. Holds both points by counted reference.
#pragma once

#include "export/layout/render_object.h"
#include "export/layout/render_point.h"

namespace kelo::layout {

class CRenderVector : public CRenderObject {
 public:
  CRenderVector() = default;
  // Either point may be null.
  CRenderVector(CRenderPoint* from, CRenderPoint* to) : from_(from), to_(to) {}
  CRenderVector(LONG x1, LONG y1, LONG x2, LONG y2);

  // The point, without a new reference; with create, a missing point is
  // made at (0, 0) first.
  CRenderPoint* GetFrom(bool create);
  CRenderPoint* GetTo(bool create);

 private:
  kelo::corelib::CManagedObjectPtr<CRenderPoint> from_;
  kelo::corelib::CManagedObjectPtr<CRenderPoint> to_;
};

}  // namespace kelo::layout
