// CPrintSegment: one full-width row of a page made of snippets (the main
// header, the sub-header, the footer). A segment keeps no state between
// pages: it builds its box anew for every page, so that it can show the
// page number or the print time of that page, and one segment object may
// serve every stage of a layout.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "export/layout/render_div_base.h"

namespace kelo::layout {

class CPrintProcess;
class CRenderTarget;

class CPrintSegment : public kelo::corelib::CManagedObject {
 public:
  // A new box for the page (from 1), or null when the segment has nothing to
  // show; the stage then leaves it out of the page.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) = 0;
};

}  // namespace kelo::layout
