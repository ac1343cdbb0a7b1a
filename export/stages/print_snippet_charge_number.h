// CPrintSnippetChargeNumber: the load (charge) number of a process record,
// its name and value bold and right-aligned.
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSnippetChargeNumber : public CPrintSnippet {
 public:
  // Null without process data or with an empty charge number.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;
};

}  // namespace kelo::layout
