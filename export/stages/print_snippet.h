// CPrintSnippet: one cell of a page segment, showing one piece of
// information (the print date, a title, the company, the page number, a
// signature line ...). Like the segments, a snippet keeps no state between
// pages and builds its box anew on every call.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "export/layout/render_div_base.h"

namespace kelo::layout {

class CPrintProcess;
class CRenderTarget;

class CPrintSnippet : public kelo::corelib::CManagedObject {
 public:
  // A new box for the page (from 1), or null when there is nothing to show;
  // the segment then keeps the snippet's place with an empty cell.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) = 0;
};

}  // namespace kelo::layout
