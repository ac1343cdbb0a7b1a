// CPdfObjectDate: a date as a literal string in the PDF form
// "D:YYYYMMDDHHmmSS" followed by "Z" or the zone offset as +HH'mm'.
#pragma once

#include <ctime>
#include <string>

#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

// A local broken-down time (struct tm fields: years since 1900, months from
// 0) with its zone offset in minutes east of UTC, as text: the PDF form, or
// with `xmp` the XMP form "YYYY-MM-DDTHH:mm:SS" and "Z" or +HH:mm. An offset
// beyond a day either way is taken as 0.
std::string FormatDateTime(const std::tm& time, LONG offset_minutes, bool xmp);

class CPdfObjectDate : public CPdfObjectString {
 public:
  CPdfObjectDate(const std::tm& time, LONG offset_minutes)
      : CPdfObjectString(FormatDateTime(time, offset_minutes, false), true) {}
};

}  // namespace kelo::pdf
