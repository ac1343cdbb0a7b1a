#include "export/stages/print_stage_report.h"

#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/record_data.h"
#include "export/stages/row_filler.h"
#include "store/kelo_store_report.h"

namespace kelo::layout {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreReport;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kReversedLines = 1;
constexpr LONG kReportFinished = 2;

}  // namespace

bool CPrintStageReport::Prepare() {
  if (prepared_) return report_ != nullptr;
  prepared_ = true;
  CManagedObjectPtr<CKeloStoreDevice> device = DeviceOf(GetProcess());
  CManagedObjectPtr<CKeloStoreReport> report = device ? device->GetReport() : nullptr;
  if (!report) return false;
  CKeloStream stream = report->GetStorage().GetStream(report->GetName().GetString());
  if (!stream.IsValid()) return false;
  report_ = std::make_unique<CReportText>(stream);
  if (report->GetValue4() == kReversedLines) report_ = std::make_unique<CReportText>(report_->Reversed());
  return true;
}

LONG CPrintStageReport::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (!Prepare()) return kPrintSkipStage;
  const ULONG page_start = static_cast<ULONG>(hints_.GetOrInsert(page, 0, true));
  ULONG offset = page_start;
  CRenderRectangle free;
  CManagedObjectPtr<CRenderDivWithTable> area = AddAreaTable(stage_table, target, free);
  LONG result = 0;
  do {
    result = PrintBlock(area, target, page, offset, free);
  } while (result == 0);
  area->Layout(target);
  if (result == kPrintNothingPlaced) return result;
  if (result != kReportFinished) {
    // From the line feed before the first line not printed, so the page
    // begins with an empty line; but never back to where this page began.
    const ULONG next = offset >= page_start + 4 ? offset - 2 : offset;
    hints_.Set(page + 1, static_cast<LONG>(next), true);
  }
  return result | kPrintPageFull;
}

LONG CPrintStageReport::PrintBlock(CRenderDivWithTable* area, CRenderTarget* target, ULONG page, ULONG& offset,
                                   CRenderRectangle& free) {
  if (!report_) return kPrintNothingPlaced;
  const bool first_block = area->GetColumnCount() == 0;
  auto styles = MakeStyles(target, CellStyle().FitWidth().Height(100.0, kUnitPercent));
  styles->SetBorders(MakeLineBorders(true, false));
  auto block = MakeManaged<CRenderDivWithTable>(styles);
  block->Render(target, free);

  ULONG at = offset;
  bool finished = false;
  bool placed = false;
  for (;;) {
    CString line;
    ULONG next = at;
    if (!report_->ReadLine(at, line, next)) {
      finished = true;
      break;
    }
    line.TrimRight();
    if (line.IsEmpty()) line = " ";
    CManagedObjectPtr<CRenderDivWithTable> row = BuildLine(target, line);
    if (!row || !AppendRow(block, row, target, page, first_block && !placed)) break;
    placed = true;
    at = next;
  }
  const LONG width = block->GetMinWidth(target);
  if (!first_block && width > free.GetWidth()) return kPrintPageFull;
  area->SetLine(0, area->GetColumnCount(), block, nullptr);
  free.OffsetLeft(width);
  offset = at;
  if (finished) return kReportFinished;
  // A block that took no line ends the page (there is no room across).
  return placed ? 0 : kPrintPageFull;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageReport::BuildLine(CRenderTarget* target, const CString& line) {
  GetProcess()->Idle();
  auto row = MakeTable(target, CellStyle().FitHeight());
  row->SetLine(0, 0,
               MakeTextBox(line.GetString(), MakeStyles(target, CellStyle()
                                                                    .Font(kFontFixedContent)
                                                                    .FitWidth()
                                                                    .FitHeight()
                                                                    .Align(kAlignLeft, kAlignCentre)
                                                                    .Pad(PaddingOf(GetProcess())))),
               nullptr);
  return row;
}

}  // namespace kelo::layout
