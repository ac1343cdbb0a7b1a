// CPrintStageValues: the measured values of every sensor of a record as a
// table: the time and one column per sensor, in column blocks across the
// pages (column_blocks.h).
#pragma once

#include <vector>

#include "platform/contracts/channel_interfaces.h"
#include "export/stages/ansi_text_converter.h"
#include "export/stages/print_stage_column_blocks.h"
#include "platform/com/com_ptr.h"

namespace kelo::layout {

class CPrintStageValues : public CPrintStageColumnBlocks {
 public:
  // The string id of the time column's caption.
  CPrintStageValues(LONG time_caption_id, CPrintSegment* main_header, CPrintSegment* sub_header,
                    CPrintSegment* footer)
      : CPrintStageColumnBlocks(main_header, sub_header, footer), time_caption_id_(time_caption_id) {}

  // Finds the record's sensors that have values; stays in the layout also
  // without any (and is then skipped at page time).
  bool Attach(CPrintProcess* process) override;
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

  size_t GetChannelCount() const { return channels_.size(); }

 protected:
  // The heading: the time caption, then "n (unit)" for every channel that
  // names its unit, n its place in the list from 1.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildHeaderRow(CRenderTarget* target) override;
  // The time of value n and every channel's value text.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildBlockRow(CRenderTarget* target, ULONG n) override;

 private:
  const LONG time_caption_id_;
  std::vector<CComPtr<kelo::channels::IChannel>> channels_;
  CAnsiTextConverter ansi_;  // made again at each Attach
};

}  // namespace kelo::layout
