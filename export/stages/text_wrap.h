// WrapText: a text cut into printed lines of at most a given length, as the
// titles, section values and long texts of a printout show it.
//
// Line breaks end a line (CR LF counts as one); a line that reaches the
// length is cut back to its last blank unless that blank is its first
// character; every line is trimmed at the right, and what follows a cut is
// trimmed at the left. There is always at least one line, for an empty text
// the empty one.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"

namespace kelo::layout {

// A width below 1 counts as 1.
std::vector<CString> WrapText(const CString& text, int width);

}  // namespace kelo::layout
