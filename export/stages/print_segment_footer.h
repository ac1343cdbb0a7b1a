// CPrintSegmentFooter: the row at the foot of every page of a stage: its
// snippets side by side in list order. A null entry takes no column; a
// snippet without a box keeps its column with an empty cell.
#pragma once

#include <vector>

#include "export/layout/print_segment.h"
#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSegmentFooter : public CPrintSegment {
 public:
  // The record footer: the file name, the page number in the format of the
  // string id and the logo (the process's picture, else the bitmap id).
  CPrintSegmentFooter(LONG pagination_format_id, LONG logo_bitmap_id);
  // Each may be null.
  CPrintSegmentFooter(CPrintSnippet* first, CPrintSnippet* second, CPrintSnippet* third);

  // Null when no entry is set.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPrintSnippet>> snippets_;
};

}  // namespace kelo::layout
