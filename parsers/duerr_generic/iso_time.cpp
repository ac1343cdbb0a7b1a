/*
 * Turns an ISO 8601 text into an automation DATE. ReadIsoTime walks the text once with a CReader
 * and leaves what follows the time to ReadZone. Without a zone the fields go straight to MakeDate;
 * with one they are moved to UTC as file time, converted to local time and then given to MakeDate.
 * The reader checks digits only, so the range of the fields is judged by MakeDate or by the
 * system's conversion.
 */
#include "parsers/duerr_generic/iso_time.h"

#include <cstddef>

#include "platform/oleaut/date.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace kelo::parsers::duerr {

namespace {

// File time counts in steps of 100 nanoseconds, ten million to the second.
constexpr ULONGLONG kFileTicksPerMinute = 60ull * 10000000ull;

// A cursor that only moves forward, and only on success: after a failed Take or Number the same
// place can be tried for something else.
class CReader {
 public:
  explicit CReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  // The '\0' at the end makes Take fail there without a check of its own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // Exactly `width` decimal digits.
  bool Number(std::size_t width, int* value) {
    // No caller takes '\0', so at_ never passes the end and the subtraction cannot wrap.
    if (text_.size() - at_ < width) return false;
    int read = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text_[at_ + i];
      if (c < '0' || c > '9') return false;
      read = read * 10 + (c - '0');
    }
    at_ += width;
    *value = read;
    return true;
  }
  void SkipDigits() {
    while (Peek() >= '0' && Peek() <= '9') ++at_;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The zone's offset east of UTC in minutes; false for a malformed zone.
bool ReadZone(CReader& reader, bool* has_zone, int* minutes) {
  reader.Take(' ');
  *has_zone = false;
  // A time without a zone is valid; *minutes is then left as it was.
  if (reader.AtEnd()) return true;
  if (reader.Take('Z')) {
    *has_zone = true;
    *minutes = 0;
    return reader.AtEnd();
  }
  // Kept before Take moves past it, as the sign is needed once the digits are read.
  const char sign = reader.Peek();
  if (!reader.Take('+') && !reader.Take('-')) return false;
  int hours = 0;
  int rest = 0;
  if (!reader.Number(2, &hours)) return false;
  // Colon and minutes are both optional: "+02:00", "+0200" and "+02" all give 120.
  reader.Take(':');
  if (!reader.AtEnd() && !reader.Number(2, &rest)) return false;
  // The sign applies to hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
  if (!reader.AtEnd() || hours > 14 || rest > 59) return false;
  *has_zone = true;
  *minutes = (sign == '-' ? -1 : 1) * (hours * 60 + rest);
  return true;
}

SYSTEMTIME CalendarTime(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME when{};
  when.wYear = static_cast<WORD>(year);
  when.wMonth = static_cast<WORD>(month);
  when.wDay = static_cast<WORD>(day);
  when.wHour = static_cast<WORD>(hour);
  when.wMinute = static_cast<WORD>(minute);
  when.wSecond = static_cast<WORD>(second);
  return when;
}

}  // namespace

bool ReadIsoTime(std::string_view text, DATE* date) {
  CReader reader(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!reader.Number(4, &year) || !reader.Take('-') || !reader.Number(2, &month) || !reader.Take('-') ||
      !reader.Number(2, &day)) {
    return false;
  }
  if (!reader.Take('T') && !reader.Take(' ')) return false;
  if (!reader.Number(2, &hour) || !reader.Take(':') || !reader.Number(2, &minute)) return false;
  if (reader.Take(':')) {
    if (!reader.Number(2, &second)) return false;
    // The fraction is dropped, not rounded: "59.9" stays 59.
    if (reader.Take('.') || reader.Take(',')) reader.SkipDigits();
  }
  bool has_zone = false;
  int offset_minutes = 0;
  if (!ReadZone(reader, &has_zone, &offset_minutes)) return false;
  if (!has_zone) return MakeDate(year, month, day, hour, minute, second, date);
  // The instant in UTC, then the computer's local time of it.
  SYSTEMTIME when = CalendarTime(year, month, day, hour, minute, second);
  FILETIME file{};
  if (!SystemTimeToFileTime(&when, &file)) return false;
  ULONGLONG ticks = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  const LONGLONG shift = static_cast<LONGLONG>(offset_minutes) * static_cast<LONGLONG>(kFileTicksPerMinute);
  // Zones east of UTC are ahead of it, so the offset is subtracted: 12:00+02:00 becomes 10:00 UTC.
  ticks = static_cast<ULONGLONG>(static_cast<LONGLONG>(ticks) - shift);
  file.dwLowDateTime = static_cast<DWORD>(ticks);
  file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME utc{};
  // The null zone stands for the computer's own.
  if (!FileTimeToSystemTime(&file, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &when)) return false;
  return MakeDate(when.wYear, when.wMonth, when.wDay, when.wHour, when.wMinute, when.wSecond, date);
}

bool MakeDate(int year, int month, int day, int hour, int minute, int second, DATE* date) {
  // 1601 is the first year that SYSTEMTIME and file time cover.
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    return false;
  }
  SYSTEMTIME when = CalendarTime(year, month, day, hour, minute, second);
  DOUBLE value = 0;
  if (!SystemTimeToVariantTime(&when, &value)) return false;
  *date = value;
  return true;
}

}  // namespace kelo::parsers::duerr
