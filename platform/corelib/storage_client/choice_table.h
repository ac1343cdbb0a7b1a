// CChoiceTable: choices of two columns, rows of (text, number), as a
// property keeps them. A stored attribute holds one-dimensional lists only,
// so a table is kept as the list of its "number|text" lines and becomes
// rows again when it is read. A list of which no line holds "|" is a plain
// list of texts and stays as it is.
#pragma once

#include "platform/atl/ccomvariant.h"

namespace kelo::corelib {

class CChoiceTable {
 public:
  // The rows of a list of texts of which any line holds "|": a
  // two-dimensional array of VT_VARIANT (line, column) with the text after
  // the first "|" (empty without one) as VT_BSTR in column 0 and the decimal
  // number before it as VT_UI4 in column 1. Any other value comes back as it is.
  static CComVariant ToRows(const VARIANT& choices);
  // The "number|text" lines of such rows as a one-dimensional array of
  // VT_BSTR; any other value comes back as it is.
  static CComVariant ToLines(const VARIANT& choices);
};

}  // namespace kelo::corelib
