/*
 * Formats the print time twice, as date and as time, with formats from the process's resources,
 * and puts each text beside its caption in a table. An empty caption is the single mark for a row
 * that is left out, so CreateDiv first clears the caption of every row that must not appear and
 * then tests captions alone.
 */
#include "export/stages/print_snippet_date_time.h"

#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"
#include "export/stages/print_snippet_title.h"
#include "platform/atl/coledatetime.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CRenderDivBase> CPrintSnippetDateTime::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                   ULONG page) {
  if (process == nullptr) return nullptr;
  const COleDateTime print_time(process->GetPrintTime());
  const CString date = print_time.Format(LoadPrintString(process, date_format_id_).GetString());
  const CString time = time_format_id_ == kNoCaption
                           ? CString()
                           : print_time.Format(LoadPrintString(process, time_format_id_).GetString());
  const CString date_caption = date.IsEmpty() ? CString() : LoadPrintString(process, date_caption_id_);
  // A time caption id of kNoCaption drops the time row even when a time format is given.
  const CString time_caption =
      time.IsEmpty() || time_caption_id_ == kNoCaption ? CString() : LoadPrintString(process, time_caption_id_);
  if (date_caption.IsEmpty() && time_caption.IsEmpty()) return nullptr;

  auto styles = MakeStyles(
      target, CellStyle().Font(kFontContent).Align(kAlignLeft, kAlignCentre).FitWidth().Pad(PaddingOf(process)));
  auto table = MakeTable(target, CellStyle().FitHeight());
  // Counts the rows written, not the pairs visited, so a time without a date row lands in row 0.
  int row = 0;
  for (const auto& [caption, text] : {std::pair(date_caption, date), std::pair(time_caption, time)}) {
    if (caption.IsEmpty()) continue;
    table->SetLine(row, 0, MakeTextBox(caption.GetString(), styles), nullptr);
    table->SetLine(row, 1, MakeTextBox(text.GetString(), styles), nullptr);
    ++row;
  }
  return table;
}

}  // namespace kelo::layout
