// CPrintStageRoutineTestRecords: the records table of a routine-test file:
// a heading row of the table's column captions, then one row per record
// (in ascending storage-name order; one row per name), continued over as
// many pages as it needs with the heading on every page.
#pragma once

#include "platform/corelib/storage_client/storage_map.h"
#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/print_stage_frame.h"

namespace kelo::layout {

class CPrintStageRoutineTestRecords : public CPrintStageFrame {
 public:
  // The caption id is not shown.
  CPrintStageRoutineTestRecords(LONG caption_id, CPrintSegment* main_header, CPrintSegment* sub_header,
                                CPrintSegment* footer)
      : CPrintStageFrame(main_header, sub_header, footer) {}

  // False without a records table or without rows.
  bool Attach(CPrintProcess* process) override;
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 protected:
  // Null unless the storage is a table (or row) of the records table's class.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildHeaderRow(CRenderTarget* target, const kelo::corelib::CKeloStorage& table);
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildRow(CRenderTarget* target, const kelo::corelib::CKeloStorage& row);

 private:
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildCells(CRenderTarget* target, const kelo::corelib::CKeloStorage& storage,
                                                   LPCSTR font, RenderColor background);
  kelo::corelib::CKeloStorage RecordsTable() const;

  CPrintHintPageOffsetMap hints_;
  kelo::corelib::CStorageMap records_;
};

}  // namespace kelo::layout
