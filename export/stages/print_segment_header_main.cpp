/*
 * Builds the main header as a table of one row from up to three snippets keyed by position.
 * CreateDiv gets a box from each snippet, sizes it for its position and appends it to the table,
 * which is made when the first snippet that is set turns up. The position decides the width, while
 * the column follows from the number of cells already placed.
 */
#include "export/stages/print_segment_header_main.h"

#include "export/stages/cell_style.h"
#include "export/stages/print_snippet_charge_number.h"
#include "export/stages/print_snippet_date_time.h"
#include "export/stages/print_snippet_title.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr LONG kLeft = 0;
constexpr LONG kMiddle = 1;
constexpr LONG kRight = 2;

constexpr char kTitleSeparator[] = " - ";
constexpr LONG kTitleLineLength = 9999;

// Writes into the styles of the box itself, replacing the size the snippet chose. Snippets build a
// new box on every call, so nothing carries over to the next page.
void SizeForPosition(CRenderDivBase* box, LONG position) {
  CRenderStyleSize* size = box->GetStyles(true)->GetSize(true);
  if (position == kLeft || position == kRight) {
    size->SetWidth(25.0, kUnitPercent);
    size->SetHeight(0.0, kUnitFit);
  } else if (position == kMiddle) {
    size->SetWidth(0.0, kUnitAuto);
  }
}

}  // namespace

CPrintSegmentHeaderMain::CPrintSegmentHeaderMain(LONG date_format_id, LONG date_caption_id, LONG time_format_id,
                                                 LONG time_caption_id, LONG first_title_id, LONG second_title_id,
                                                 LPCSTR title_section_prefix) {
  snippets_[kLeft] =
      MakeManaged<CPrintSnippetDateTime>(date_format_id, date_caption_id, time_format_id, time_caption_id);
  snippets_[kMiddle] = MakeManaged<CPrintSnippetTitle>(first_title_id, second_title_id, title_section_prefix,
                                                       kTitleSeparator, kTitleLineLength, false);
  snippets_[kRight] = MakeManaged<CPrintSnippetChargeNumber>();
}

CPrintSegmentHeaderMain::CPrintSegmentHeaderMain(CPrintSnippet* left, CPrintSnippet* middle, CPrintSnippet* right) {
  snippets_[kLeft] = left;
  snippets_[kMiddle] = middle;
  snippets_[kRight] = right;
}

CManagedObjectPtr<CRenderDivBase> CPrintSegmentHeaderMain::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                     ULONG page) {
  CManagedObjectPtr<CRenderDivWithTable> table;
  // The map runs in key order, so the cells go left, middle, right however the snippets were
  // inserted.
  for (const auto& [position, snippet] : snippets_) {
    if (!snippet) continue;
    CManagedObjectPtr<CRenderDivBase> box = snippet->CreateDiv(process, target, page);
    if (!box) box = MakeTextBox("", nullptr);
    SizeForPosition(box.Get(), position);
    if (!table) {
      auto styles = MakeStyles(target, CellStyle().Width(100.0, kUnitPercent).FitHeight());
      auto borders = MakeManaged<CRenderStyleBorders>();
      borders->GetInner(true)->Set(1, kColorBlack);
      styles->SetBorders(borders);
      table = MakeManaged<CRenderDivWithTable>(styles);
    }
    // With no left snippet, the middle one goes into column 0 but keeps the automatic width of its
    // position.
    table->SetLine(0, table->GetColumnCount(), box.Get(), nullptr);
  }
  return table;
}

}  // namespace kelo::layout
