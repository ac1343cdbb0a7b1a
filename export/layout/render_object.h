// CRenderObject: the counted base of the objects of the print layout
// (points, styles, boxes, contents, targets and pages).
//
// Counts are plain integers (CManagedObject): a layout tree belongs to the
// one thread that runs an export and is never shared with another. Holders
// keep CManagedObjectPtr references; storing a reference retains the new
// object before the old one is released.
#pragma once

#include "platform/corelib/system/managed_object.h"

namespace kelo::layout {

class CRenderObject : public kelo::corelib::CManagedObject {
 public:
  // Nothing in the framework calls it; a content box passes it on to its
  // content.
  virtual void Hook() {}
};

}  // namespace kelo::layout
