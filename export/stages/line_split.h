// How the table stages cut a long property value into printed lines of at
// most 80 characters. Each takes the first line off the text (changed in
// place) and answers it; the rest starts at its first character that is
// no white space.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::layout {

inline constexpr int kPrintedLineLength = 80;

// A line of 80 characters (followed by more) is cut back to its last blank
// unless that is its first character. A line feed stays inside the line.
CString SplitAtWidth(CString& text);
// The same, but a line feed within the first 80 characters ends the line.
CString SplitAtBreakOrWidth(CString& text);

}  // namespace kelo::layout
