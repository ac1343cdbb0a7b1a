// CPrintSnippetPagination: the page number, in the format of a string id
// with one unsigned placeholder ("Page %lu").
#pragma once

#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSnippetPagination : public CPrintSnippet {
 public:
  explicit CPrintSnippetPagination(LONG format_id) : format_id_(format_id) {}

  // Null when the formatted text is empty.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  const LONG format_id_;
};

}  // namespace kelo::layout
