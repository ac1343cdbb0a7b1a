// CPrintStageAudit: an audit-trail file as a table, one row per entry and
// one column per entry property (headed by the property names of the first
// entry), in column blocks across the pages (column_blocks.h). Long
// descriptions, users and comments are cut short with "...".
#pragma once

#include "export/stages/print_stage_column_blocks.h"
#include "store/kelo_store_protocols.h"

namespace kelo::layout {

class CPrintStageAudit : public CPrintStageColumnBlocks {
 public:
  using CPrintStageColumnBlocks::CPrintStageColumnBlocks;

  // Takes the entry list (never made); stays in the layout without one and
  // then prints its segments around an empty body.
  bool Attach(CPrintProcess* process) override;
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 protected:
  // The names of the first entry's properties; null without entries.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildHeaderRow(CRenderTarget* target) override;
  // Entry n's printed values; null for a missing entry.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildBlockRow(CRenderTarget* target, ULONG n) override;

 private:
  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateCell(const CString& text, CRenderTarget* target, LPCSTR font,
                                               RenderColor background, ULONG horizontal);

  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols> entries_;
};

}  // namespace kelo::layout
