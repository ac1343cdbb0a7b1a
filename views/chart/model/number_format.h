// CNumberFormat: the printf format of an axis's tick labels comes from
// stored settings, so it is used only when it holds exactly one
// conversion of a double (e, E, f, F, g or G with flags, width and
// precision) and otherwise plain text and "%%".
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::chart {

class CNumberFormat {
 public:
  static bool IsSafe(const CString& format);
  // The value in the format, or in `fallback` when the format is not safe.
  static CString Format(const CString& format, double value, const char* fallback);
};

}  // namespace kelo::chart
