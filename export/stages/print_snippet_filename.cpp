/*
 * Prints the last part of the record's name as a left-aligned text box, and returns null if there
 * is no process or valid record.
 */
#include "export/stages/print_snippet_filename.h"

#include "export/layout/print_process.h"
#include "export/stages/cell_style.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CRenderDivBase> CPrintSnippetFilename::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                   ULONG page) {
  if (process == nullptr || !process->GetRecord().IsValid()) return nullptr;
  CString name = process->GetRecord().GetName();
  // Record files are named by their path, in either folder separator.
  const int last = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
  // A separator that does not occur counts as -1, so a plain name stays whole. In "a\b/c.dat" the
  // separators are at 1 and 3, and Mid(4) leaves "c.dat".
  if (last >= 0) name = name.Mid(last + 1);
  return MakeTextBox(name.GetString(), MakeStyles(target, CellStyle()
                                                              .Font(kFontContent)
                                                              .Align(kAlignLeft, kAlignCentre)
                                                              .Pad(PaddingOf(process))));
}

}  // namespace kelo::layout
