// CPdfPrintTime: the one moment a document is printed, as the local time of
// day with the offset from UTC that held at that moment (daylight saving
// included). The information dictionary, the XMP packet and the signature
// all take their dates from the same value, so they never disagree.
#pragma once

#include <ctime>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

struct CPdfPrintTime {
  std::tm local{};
  // Minutes east of UTC at that moment.
  LONG offset_minutes = 0;

  static CPdfPrintTime Now();
  static CPdfPrintTime At(std::time_t moment);

  // "D:YYYYMMDDHHmmSS" with "Z" or +HH'mm'.
  std::string PdfText() const;
  // "YYYY-MM-DDTHH:mm:SS" with "Z" or +HH:mm.
  std::string XmpText() const;
};

}  // namespace kelo::pdf
