// CPrintSnippetLogo: the company logo, two letters high and right-aligned:
// the picture the caller handed to the process, else the module's bitmap
// of the id.
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSnippetLogo : public CPrintSnippet {
 public:
  explicit CPrintSnippetLogo(LONG bitmap_id) : bitmap_id_(bitmap_id) {}

  // Null when neither the picture nor the bitmap can be had.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  const LONG bitmap_id_;
};

}  // namespace kelo::layout
