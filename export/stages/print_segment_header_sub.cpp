/*
 * Builds the row of section tables under the main header from four fixed snippets. The constructor
 * fills every entry, so CreateDiv calls them without a null check, and it makes the table when the
 * first section returns a box.
 */
#include "export/stages/print_segment_header_sub.h"

#include "export/stages/cell_style.h"
#include "export/stages/print_snippet_sections.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// The company section takes no prefix, unlike the other three.
CPrintSegmentHeaderSub::CPrintSegmentHeaderSub(LPCSTR prefix)
    : snippets_{MakeManaged<CPrintSnippetCompany>(), MakeManaged<CPrintSnippetDeviceInformation>(prefix),
                MakeManaged<CPrintSnippetProcessInfo>(prefix), MakeManaged<CPrintSnippetClearing>(prefix)} {}

CManagedObjectPtr<CRenderDivBase> CPrintSegmentHeaderSub::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                    ULONG page) {
  CManagedObjectPtr<CRenderDivWithTable> table;
  for (const auto& snippet : snippets_) {
    CManagedObjectPtr<CRenderDivBase> box = snippet->CreateDiv(process, target, page);
    // A section without a box gives up its column and later ones move left: without a company, the
    // device information stands in column 0.
    if (!box) continue;
    if (!table) {
      auto styles = MakeStyles(target, CellStyle().Width(100.0, kUnitPercent).FitHeight());
      styles->SetBorders(MakeLineBorders(false, true));
      table = MakeManaged<CRenderDivWithTable>(styles);
    }
    table->SetLine(0, table->GetColumnCount(), box.Get(), nullptr);
  }
  return table;
}

}  // namespace kelo::layout
