// CPrintSegmentHeaderSub: the row under the main header of a record's pages:
// the company, the device information, the process data and the clearing
// side by side as captioned section tables, separated by lines. Sections
// without printable data do not appear.
#pragma once

#include <vector>

#include "export/layout/print_segment.h"
#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSegmentHeaderSub : public CPrintSegment {
 public:
  // The prefix of the record's sections (the device section of a process
  // record); null for files whose sections lie at the root.
  explicit CPrintSegmentHeaderSub(LPCSTR prefix);

  // Null when no section has anything to show.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPrintSnippet>> snippets_;
};

}  // namespace kelo::layout
