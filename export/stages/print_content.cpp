/*
 * Lays out a titled table page by page, with the flags telling the caller how each page ended.
 * Attach must come first, since it supplies the process and the data source that printing reads.
 * PrintOnPage then clears the last page's state and runs Print, which places the title, lets
 * PrintRows fill the remaining height, and stores the next page's start row in hints_. The
 * rectangle passed between these steps shrinks with each part placed, so it always holds the space
 * still free. Subclasses supply the tables, styles and data source through the virtual methods.
 */
#include "export/stages/print_content.h"

#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CPrintContent::Attach(CPrintProcess* process) {
  if (process == nullptr) return false;
  // Must be set before CreateDataSource, because UseDataSource refuses to load without a process.
  process_ = process;
  padding_ = PaddingOf(process);
  const bool loaded = CreateDataSource();
  if (loaded) SetFlag(kContentAttached);
  return loaded;
}

bool CPrintContent::UseDataSource(CManagedObjectPtr<CPrintDataSource> source) {
  source_ = std::move(source);
  return source_ && process_ && source_->Load(process_);
}

void CPrintContent::PrintOnPage(CRenderDivWithTable* box, CRenderTarget* target, ULONG page, bool at_top) {
  target_ = target;
  // Only the attached bit outlives a page; a leftover kContentComplete or kContentPageFull would
  // keep the row loop in Print from starting.
  flags_ &= kContentAttached;
  page_ = page;
  at_top_ = at_top;
  Print(box, page);
}

void CPrintContent::Print(CRenderDivWithTable* box, ULONG page) {
  if (!HasData()) {
    SetFlag(kContentNothing);
    return;
  }
  CManagedObjectPtr<CRenderDivWithTable> outer = CreateTable(ContentTable::kOuter);
  CRenderDivWithTable* container = box;
  if (outer) {
    StyleTable(outer->GetStyles(true), ContentTable::kOuter);
    // It takes the height the box has left while its rows are placed.
    outer->GetStyles(true)->GetSize(true)->SetHeight(100.0, kUnitPercent);
    box->SetLine(box->GetLineCount(), 0, outer, nullptr);
    box->Layout(target_);
    container = outer.Get();
  }
  CRenderRectangle rectangle;
  container->GetRectangle(rectangle);
  // A page without a stored start begins at row 0.
  const ULONG start = static_cast<ULONG>(hints_.GetOrInsert(page, 0, true));

  ULONG printed = 0;
  if (PrintTitle(container, rectangle)) {
    // PrintRows as written here sets one of these flags on every call, so one pass is enough; the
    // loop serves overrides that place rows in several parts. An override must set a flag in the
    // end, or the loop never stops.
    while (!TestFlag(kContentNothing | kContentMoveOn | kContentPageFull | kContentComplete)) {
      printed += PrintRows(container, rectangle, start + printed);
    }
  }
  // With 5 rows of which 1 fits, the table moves on; a table of just 1 row stays, since 1 < 1 is
  // false. Pages with a start above 0 are continuations and are exempt.
  if (start == 0 && printed < source_->GetRowCount() && printed <= keep_together_rows_ && !at_top_) {
    SetFlag(kContentMoveOn);
  }
  // Leaves before hints_ is written, so a table that moves on does not record a start row for rows
  // it gives up here.
  if (TestFlag(kContentNothing | kContentMoveOn)) return;
  if (outer) {
    // Back to the height of what it holds.
    box->InvalidateLine(box->GetLineCount() - 1);
    StyleTable(outer->GetStyles(true), ContentTable::kOuter);
    box->Layout(target_);
  }
  // Starting at row 40 with 25 rows placed, the next page starts at row 65.
  if (TestFlag(kContentPageFull)) hints_.Set(page + 1, static_cast<LONG>(start + printed), true);
}

bool CPrintContent::PrintTitle(CRenderDivWithTable* container, CRenderRectangle& rectangle) {
  const CString title = source_->GetTitle();
  if (title.IsEmpty()) return true;
  CManagedObjectPtr<CRenderDivWithTable> table = CreateTable(ContentTable::kTitle);
  if (!table) {
    SetFlag(kContentNothing);
    return false;
  }
  StyleTable(table->GetStyles(true), ContentTable::kTitle);
  CManagedObjectPtr<CRenderDivBase> text = MakeCell(title, ContentTable::kTitle, -1, -1);
  const LONG height = text->GetHeight(target_);
  if (rectangle.GetHeight() < height) {
    if (!at_top_) {
      SetFlag(kContentMoveOn);
      return false;
    }
    process_->NoteOverflow(page_);
  }
  // Taken off before the rows are placed, so PrintRows measures against what the title leaves.
  rectangle.CutHeight(height, false);
  table->SetLine(0, 0, text, nullptr);
  container->SetLine(container->GetLineCount(), 0, table, nullptr);
  return true;
}

ULONG CPrintContent::PrintRows(CRenderDivWithTable* container, CRenderRectangle& rectangle, ULONG first) {
  CManagedObjectPtr<CRenderDivWithTable> rows = CreateTable(ContentTable::kRows);
  if (!rows) {
    SetFlag(kContentNothing);
    return 0;
  }
  StyleTable(rows->GetStyles(true), ContentTable::kRows);
  rows->Render(target_, rectangle);
  const ULONG end = source_->GetRowCount();
  CManagedObjectPtr<CRenderDivWithTable> header = end == 0 ? nullptr : BuildHeaderRow();
  if (!header) {
    SetFlag(kContentNothing);
    return 0;
  }
  if (!rows->AppendLines(header, target_) || rows->GetHeight(target_) > rectangle.GetHeight()) {
    if (!at_top_) {
      SetFlag(kContentMoveOn);
      return 0;
    }
    // The heading may already be in the table and merely be too tall, so it is forced in only if
    // no line was added. A null target makes AppendLines place it regardless of the space.
    if (rows->GetLineCount() == 0) rows->AppendLines(header, nullptr);
    process_->NoteOverflow(page_);
  }
  ULONG placed = 0;
  for (ULONG i = first; i < end; ++i) {
    CManagedObjectPtr<CRenderDivWithTable> row = BuildRow(i);
    if (!row) {
      SetFlag(kContentNothing);
      break;
    }
    if (!rows->AppendLines(row, target_)) {
      // A row taller than a whole page would come back page after page.
      if (placed != 0 || !at_top_) {
        SetFlag(kContentPageFull);
        break;
      }
      rows->AppendLines(row, nullptr);
      process_->NoteOverflow(page_);
    }
    ++placed;
  }
  // If a row could not be built, the rows placed so far are dropped too, as the table has not yet
  // been added to the container.
  if (TestFlag(kContentNothing)) return 0;
  const LONG height = rows->GetHeight(target_);
  container->SetLine(container->GetLineCount(), 0, rows, nullptr);
  rectangle.CutHeight(height, false);
  // With 65 rows, starting at 40 and placing 25 reaches the end. A start at or past the end also
  // completes, with no rows placed.
  if (first + placed >= end) SetFlag(kContentComplete);
  return placed;
}

ULONG CPrintContent::ColumnsWithFiller() const { return source_->GetColumnCount() + (filler_column_ ? 1 : 0); }

CManagedObjectPtr<CRenderDivBase> CPrintContent::MakeCell(const CString& text, ContentTable kind, LONG row,
                                                          LONG column) {
  auto styles = MakeManaged<CRenderStyles>();
  StyleCell(styles, kind, row, column);
  return MakeTextBox(text.GetString(), styles);
}

CManagedObjectPtr<CRenderDivWithTable> CPrintContent::BuildHeaderRow() {
  auto row = MakeManaged<CRenderDivWithTable>(nullptr);
  const ULONG columns = ColumnsWithFiller();
  for (ULONG c = 0; c < columns; ++c) {
    process_->Idle();
    // With 3 source columns and the filler there are 4 cells: c = 3 is the filler, which gets no
    // text and is styled as column -1, so the source is never asked for a column it lacks.
    const bool filler = filler_column_ && c + 1 == columns;
    const CString text = filler ? CString() : source_->GetColumnTitle(c);
    row->SetLine(0, row->GetColumnCount(), MakeCell(text, ContentTable::kRows, -1, filler ? -1 : LONG(c)), nullptr);
  }
  return row;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintContent::BuildRow(ULONG r) {
  auto row = MakeManaged<CRenderDivWithTable>(nullptr);
  const ULONG columns = ColumnsWithFiller();
  for (ULONG c = 0; c < columns; ++c) {
    process_->Idle();
    const bool filler = filler_column_ && c + 1 == columns;
    const CString text = filler ? CString() : source_->GetCellText(r, c);
    row->SetLine(0, row->GetColumnCount(), MakeCell(text, ContentTable::kRows, LONG(r), filler ? -1 : LONG(c)),
                 nullptr);
  }
  return row;
}

}  // namespace kelo::layout
