/*
 * Wraps the stored text at the given width and writes each line into its own row of a table with
 * one column. All lines share one styles object, except a first line flagged as heading.
 */
#include "export/stages/print_snippet_multline.h"

#include "export/stages/cell_style.h"
#include "export/stages/text_wrap.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CRenderDivBase> CPrintSnippetMultline::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                   ULONG page) {
  const LONG padding = PaddingOf(process);
  auto table = MakeTable(target, CellStyle().FitHeight());
  auto line_styles =
      MakeStyles(target, CellStyle().Font(kFontContent).Align(kAlignLeft, kAlignCentre).FitWidth().FitHeight().Pad(padding));
  const std::vector<CString> lines = WrapText(text_, width_);
  for (size_t i = 0; i < lines.size(); ++i) {
    CManagedObjectPtr<CRenderStyles> styles = line_styles;
    if (i == 0 && (flags_ & kMultlineHeading) != 0) {
      // Points this row at new styles instead of changing line_styles, which would turn the
      // following rows bold and grey as well. The heading also leaves out FitWidth.
      styles =
          MakeStyles(target, CellStyle().Font(kFontContentBold).Background(kColorLightGrey).FitHeight().Pad(padding));
    }
    table->SetLine(static_cast<int>(i), 0, MakeTextBox(lines[i].GetString(), styles), nullptr);
  }
  return table;
}

}  // namespace kelo::layout
