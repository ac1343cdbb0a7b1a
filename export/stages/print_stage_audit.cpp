#include "export/stages/print_stage_audit.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/record_data.h"
#include "export/stages/row_filler.h"

namespace kelo::layout {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The longest printed text of the description, the user and the comments.
LONG TextLimit(ULONG id) {
  switch (id) {
    case CKeloStoreProtocol::DESCRIPTION: return 40;
    case CKeloStoreProtocol::USER: return 20;
    case CKeloStoreProtocol::COMMENTS: return 30;
  }
  return 0;
}

}  // namespace

bool CPrintStageAudit::Attach(CPrintProcess* process) {
  if (!CPrintStageColumnBlocks::Attach(process)) return false;
  if (process->GetRecord().IsValid()) {
    CKeloStoreFileProtocol file(process->GetRecord());
    entries_ = file.GetProtocols(false, false);
  }
  return true;
}

LONG CPrintStageAudit::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (!entries_) {
    CRenderRectangle free;
    AddAreaTable(stage_table, target, free);
    return kPrintPageFull | kPrintStageFinished;
  }
  return PrintBlocks(stage_table, target, page, entries_->GetEntryCount());
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageAudit::BuildHeaderRow(CRenderTarget* target) {
  CManagedObjectPtr<CKeloStoreProtocol> entry = entries_ ? entries_->GetEntry(0) : nullptr;
  if (!entry) return nullptr;
  auto row = MakeTable(target, CellStyle().FitHeight());
  CKeloPropertyEnumerator properties(entry->GetStorage().GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    row->SetLine(0, row->GetColumnCount(),
                 CreateCell(property.GetName(), target, kFontContentBold, kColorLightGrey, kAlignCentre), nullptr);
  }
  return row;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageAudit::BuildBlockRow(CRenderTarget* target, ULONG n) {
  CManagedObjectPtr<CKeloStoreProtocol> entry = entries_ ? entries_->GetEntry(n) : nullptr;
  if (!entry) return nullptr;
  auto row = MakeTable(target, CellStyle().FitHeight());
  CKeloPropertyEnumerator properties(entry->GetStorage().GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    const CString text = LimitText(property.Build(), TextLimit(property.GetId()));
    row->SetLine(0, row->GetColumnCount(), CreateCell(text, target, kFontContent, kColorWhite, kAlignLeft), nullptr);
  }
  return row;
}

CManagedObjectPtr<CRenderDivBase> CPrintStageAudit::CreateCell(const CString& text, CRenderTarget* target,
                                                               LPCSTR font, RenderColor background,
                                                               ULONG horizontal) {
  return MakeTextBox(text.GetString(), MakeStyles(target, CellStyle()
                                                              .Font(font)
                                                              .FitWidth()
                                                              .FitHeight()
                                                              .Background(background)
                                                              .Align(horizontal, kAlignCentre)
                                                              .Pad(PaddingOf(GetProcess()))));
}

}  // namespace kelo::layout
