/*
 * Splits a text into lines of at most the given number of characters, one paragraph at a time, and
 * cuts at blanks where it can.
 */
#include "export/stages/text_wrap.h"

namespace kelo::layout {
namespace {

// Cuts one paragraph (no line breaks) into lines.
void WrapParagraph(CString rest, int width, std::vector<CString>& lines) {
  do {
    CString line = rest.Left(width);
    if (line.GetLength() == width && rest.GetLength() > width) {
      // A word wider than the line is split. A blank at index 0 does not count, as an empty line
      // would leave rest unchanged and the loop endless.
      const int blank = line.ReverseFind(' ');
      if (blank > 0) line = line.Left(blank);
    }
    rest = rest.Mid(line.GetLength());
    rest.TrimLeft();
    line.TrimRight();
    lines.push_back(line);
  } while (!rest.IsEmpty());
}

}  // namespace

std::vector<CString> WrapText(const CString& text, int width) {
  // A width of 0 would take nothing from the text and never finish.
  if (width < 1) width = 1;
  CString unified = text;
  unified.Replace("\r\n", "\n");
  std::vector<CString> lines;
  int start = 0;
  for (;;) {
    const int end = unified.Find('\n', start);
    const CString paragraph = end < 0 ? unified.Mid(start) : unified.Mid(start, end - start);
    // An empty paragraph still adds one empty line.
    WrapParagraph(paragraph, width, lines);
    if (end < 0) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace kelo::layout
