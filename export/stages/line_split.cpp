#include "export/stages/line_split.h"

namespace kelo::layout {
namespace {

CString TakeLine(CString& text, int length) {
  CString line = text.Left(length);
  if (line.GetLength() == kPrintedLineLength && text.GetLength() > kPrintedLineLength) {
    const int blank = line.ReverseFind(' ');
    if (blank > 0) line = line.Left(blank);
  }
  text = text.Mid(line.GetLength());
  text.TrimLeft();
  return line;
}

}  // namespace

CString SplitAtWidth(CString& text) { return TakeLine(text, kPrintedLineLength); }

CString SplitAtBreakOrWidth(CString& text) {
  const int feed = text.Find('\n');
  if (feed >= 0 && feed < kPrintedLineLength) {
    CString line = text.Left(feed);
    text = text.Mid(feed);
    text.TrimLeft();
    return line;
  }
  return TakeLine(text, kPrintedLineLength);
}

}  // namespace kelo::layout
