// CPrintSnippetFilename: the record's file name without its folders.
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSnippetFilename : public CPrintSnippet {
 public:
  // Null without a record; an empty name still gives its (empty) cell.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;
};

}  // namespace kelo::layout
