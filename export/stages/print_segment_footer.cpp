/*
 * Builds the footer as a table of one row, adding a column for each snippet that is set. Every
 * call asks the snippets for new boxes, and the table is made only when the first column is
 * needed, so a footer without snippets returns null.
 */
#include "export/stages/print_segment_footer.h"

#include "export/stages/cell_style.h"
#include "export/stages/print_snippet_filename.h"
#include "export/stages/print_snippet_logo.h"
#include "export/stages/print_snippet_pagination.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPrintSegmentFooter::CPrintSegmentFooter(LONG pagination_format_id, LONG logo_bitmap_id)
    : snippets_{MakeManaged<CPrintSnippetFilename>(), MakeManaged<CPrintSnippetPagination>(pagination_format_id),
                MakeManaged<CPrintSnippetLogo>(logo_bitmap_id)} {}

CPrintSegmentFooter::CPrintSegmentFooter(CPrintSnippet* first, CPrintSnippet* second, CPrintSnippet* third)
    : snippets_{first, second, third} {}

CManagedObjectPtr<CRenderDivBase> CPrintSegmentFooter::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                 ULONG page) {
  CManagedObjectPtr<CRenderDivWithTable> table;
  for (const auto& snippet : snippets_) {
    if (!snippet) continue;
    CManagedObjectPtr<CRenderDivBase> box = snippet->CreateDiv(process, target, page);
    // The empty box holds the column, so a missing logo does not shift its neighbours.
    if (!box) box = MakeTextBox("", nullptr);
    if (!table) table = MakeTable(target, CellStyle().Width(100.0, kUnitPercent).FitHeight());
    // The current column count is the next free column: with a null second snippet, the third
    // lands in column 1.
    table->SetLine(0, table->GetColumnCount(), box.Get(), nullptr);
  }
  return table;
}

}  // namespace kelo::layout
