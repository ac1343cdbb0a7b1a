// CAnsiTextConverter: the ANSI text of a UTF-16 text, as CString(LPCWSTR)
// gives it, for the many short texts of a table of values.
//
// Texts of ASCII alone (digits, dots, colons: the values and times of a
// table) are narrowed as they stand when the ANSI code page writes every
// ASCII character as its own byte. Whether it does is asked once, when the
// converter is made, instead of for each character of each text; a text
// with any other character is converted as CString converts it. Make one
// for each run over the texts: a code page chosen later is not seen.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::layout {

class CAnsiTextConverter {
 public:
  CAnsiTextConverter();

  // Up to the text's first zero character; null is the empty text.
  CString Convert(LPCWSTR text) const;

 private:
  bool ascii_as_is_;
};

}  // namespace kelo::layout
