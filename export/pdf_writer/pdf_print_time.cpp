#include "export/pdf_writer/pdf_print_time.h"

#include "export/pdf_writer/pdf_object_date.h"

namespace kelo::pdf {

CPdfPrintTime CPdfPrintTime::Now() { return At(std::time(nullptr)); }

CPdfPrintTime CPdfPrintTime::At(std::time_t moment) {
  CPdfPrintTime time;
  if (::localtime_r(&moment, &time.local) != nullptr) {
    // tm_gmtoff is the offset in force at that moment, summer time included.
    time.offset_minutes = static_cast<LONG>(time.local.tm_gmtoff / 60);
  }
  return time;
}

std::string CPdfPrintTime::PdfText() const { return FormatDateTime(local, offset_minutes, false); }

std::string CPdfPrintTime::XmpText() const { return FormatDateTime(local, offset_minutes, true); }

}  // namespace kelo::pdf
