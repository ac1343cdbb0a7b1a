/*
 * Formats a broken-down time and its zone offset in either the PDF or the XMP notation.
 */
#include "export/pdf_writer/pdf_object_date.h"

#include <cstdio>
#include <cstdlib>

namespace kelo::pdf {

std::string FormatDateTime(const std::tm& time, LONG offset_minutes, bool xmp) {
  // An offset out of range is replaced, not refused, so the result then ends in "Z".
  if (offset_minutes > 1439 || offset_minutes < -1439) offset_minutes = 0;
  const auto year = static_cast<unsigned>(time.tm_year + 1900);
  const auto month = static_cast<unsigned>(time.tm_mon + 1);
  char text[64];
  std::snprintf(text, sizeof text, xmp ? "%04u-%02u-%02uT%02u:%02u:%02u" : "D:%04u%02u%02u%02u%02u%02u", year, month,
                static_cast<unsigned>(time.tm_mday), static_cast<unsigned>(time.tm_hour),
                static_cast<unsigned>(time.tm_min), static_cast<unsigned>(time.tm_sec));
  std::string result = text;
  if (offset_minutes == 0) return result + "Z";
  // The sign is written separately, so hours and minutes come from the absolute value: -210 gives
  // 3 and 30, hence -03'30' or, for XMP, -03:30.
  const auto offset = static_cast<unsigned>(std::abs(offset_minutes));
  std::snprintf(text, sizeof text, xmp ? "%c%02u:%02u" : "%c%02u'%02u'", offset_minutes > 0 ? '+' : '-', offset / 60,
                offset % 60);
  return result + text;
}

}  // namespace kelo::pdf
