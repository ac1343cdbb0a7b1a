// CPrintSegmentHeaderMain: the title row at the top of every page of a
// stage: three snippets side by side, left (position 0) and right (2) a
// quarter of the width each, the middle (1) taking the rest, with a line
// between the cells. A snippet without a box keeps its column with an empty
// cell, so the other cells keep their places.
#pragma once

#include <map>

#include "export/layout/print_segment.h"
#include "export/stages/print_snippet.h"

namespace kelo::layout {

class CPrintSegmentHeaderMain : public CPrintSegment {
 public:
  // The record header: the print date and time (left), the title of the
  // stage over the device's name from the section below the prefix
  // (middle; the prefix may be null) and the charge number (right). A time
  // id of -1 leaves the time out; a second title id of -1 has no text.
  CPrintSegmentHeaderMain(LONG date_format_id, LONG date_caption_id, LONG time_format_id, LONG time_caption_id,
                          LONG first_title_id, LONG second_title_id, LPCSTR title_section_prefix);
  // Positions 0, 1 and 2; each may be null (that position is left out).
  CPrintSegmentHeaderMain(CPrintSnippet* left, CPrintSnippet* middle, CPrintSnippet* right);

  // Null when no snippet is set.
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 private:
  std::map<LONG, kelo::corelib::CManagedObjectPtr<CPrintSnippet>> snippets_;
};

}  // namespace kelo::layout
