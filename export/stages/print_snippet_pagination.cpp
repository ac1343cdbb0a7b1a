#include "export/stages/print_snippet_pagination.h"

#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

namespace {

// The format's one unsigned placeholder ("%lu", "%u" or "%d" ...) filled
// with the page number. Any other conversion is printed as it stands, so a
// format text can never read arguments that are not there.
CString FormatPageNumber(const CString& format, ULONG page) {
  CString text;
  bool placed = false;
  for (int i = 0; i < format.GetLength(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.GetLength()) {
      text += c;
      continue;
    }
    if (format[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < format.GetLength() && (format[end] == 'l' || format[end] == 'h')) ++end;
    if (!placed && end < format.GetLength() && (format[end] == 'u' || format[end] == 'd' || format[end] == 'i')) {
      text.AppendFormat("%lu", static_cast<unsigned long>(page));
      placed = true;
      i = end;
      continue;
    }
    text += c;
  }
  return text;
}

}  // namespace

CManagedObjectPtr<CRenderDivBase> CPrintSnippetPagination::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                     ULONG page) {
  const CString text = FormatPageNumber(LoadPrintString(process, format_id_), page);
  if (text.IsEmpty()) return nullptr;
  return MakeTextBox(text.GetString(), MakeStyles(target, CellStyle()
                                                              .Font(kFontContent)
                                                              .Align(kAlignCentre, kAlignCentre)
                                                              .Pad(PaddingOf(process))));
}

}  // namespace kelo::layout
