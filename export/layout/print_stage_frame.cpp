#include "export/layout/print_stage_frame.h"

#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/layout/render_div_with_table.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

void AppendSegment(CPrintSegment* segment, CPrintProcess* process, CRenderDivWithTable* body,
                   CRenderTarget* target, ULONG page) {
  if (segment == nullptr) return;
  if (CManagedObjectPtr<CRenderDivBase> box = segment->CreateDiv(process, target, page)) {
    body->SetLine(body->GetLineCount(), 0, box.Get(), nullptr);
  }
}

}  // namespace

LONG CPrintStageFrame::Print(CRenderDivWithTable* body, CRenderTarget* target, ULONG page) {
  CPrintProcess* process = GetProcess();
  if (process == nullptr || body == nullptr) return kPrintNothingPlaced;
  AppendSegment(main_header_.Get(), process, body, target, page);
  AppendSegment(sub_header_.Get(), process, body, target, page);

  // The stage table takes the body's full width and what height the
  // segments leave.
  auto styles = MakeManaged<CRenderStyles>();
  styles->SetSize(MakeManaged<CRenderStyleSize>(100.0, kUnitPercent, 0.0, kUnitAuto));
  auto stage_table = MakeManaged<CRenderDivWithTable>(styles);
  body->SetLine(body->GetLineCount(), 0, stage_table, nullptr);

  AppendSegment(footer_.Get(), process, body, target, page);
  body->Layout(target);
  return PrintBody(stage_table, target, page);
}

bool CPrintStageFrame::AppendRow(CRenderDivWithTable* table, CRenderDivWithTable* row, CRenderTarget* target,
                                 ULONG page, bool first_on_page) {
  if (table == nullptr || row == nullptr) return false;
  if (table->AppendLines(row, target)) return true;
  if (!first_on_page) return false;
  table->AppendLines(row, nullptr);
  if (CPrintProcess* process = GetProcess()) process->NoteOverflow(page);
  return true;
}

}  // namespace kelo::layout
