// CPrintStageProtocols: the process protocol of a record: the stage tables,
// the statistics, the legend of the sensors and the indicators, one table
// below the other, each continuing over as many pages as it needs. The
// legend follows the tables whose sensor numbers it explains.
#pragma once

#include <functional>
#include <vector>

#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/print_stage_frame.h"
#include "export/stages/print_content.h"

namespace kelo::layout {

class CPrintStageProtocols : public CPrintStageFrame {
 public:
  CPrintStageProtocols(CPrintSegment* main_header, CPrintSegment* sub_header, CPrintSegment* footer);

  // 3 when a table ended on the page, 1 when one goes on on the next; when
  // no table has data, kPrintSkipStage | 3: the page ends empty and the next
  // stage starts on a new one.
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 private:
  struct Entry {
    std::function<kelo::corelib::CManagedObjectPtr<CPrintContent>()> make;
    kelo::corelib::CManagedObjectPtr<CPrintContent> content;
  };

  // Makes and attaches the content on first use, prints it below what the
  // body holds; its state bits (0 without content).
  ULONG PrintContent(size_t index, CRenderDivWithTable* body, CRenderTarget* target, ULONG page, bool at_top);

  CPrintHintPageOffsetMap hints_;
  std::vector<Entry> contents_;
};

}  // namespace kelo::layout
