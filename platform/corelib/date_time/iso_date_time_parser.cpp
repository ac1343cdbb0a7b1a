#include "platform/corelib/date_time/iso_date_time_parser.h"

namespace kelo::corelib {

namespace {

// Milliseconds from the Julian epoch (noon, 24 November 4714 BC) to
// 1970-01-01 00:00 UTC, and the largest Julian time accepted (the end of
// the year 9999).
constexpr std::int64_t kJulianToUnixMs = 210866760000000LL;
constexpr std::int64_t kMaxJulianMs = 464269060799999LL;
constexpr std::int64_t kDayMs = 86400000;

struct Cursor {
  const char* p;

  bool AtEnd() const { return *p == '\0'; }
  void SkipBlanks() {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  }
};

// One numeric field: exactly `digits` decimal digits within [min, max],
// followed by `separator` (which is skipped) unless the separator is 0.
struct Field {
  int digits;
  int min;
  int max;
  char separator;
};

// Reads the fields in order into `values`; answers how many were read before
// the first mismatch. The cursor stands after the last field read.
int ReadFields(Cursor& cursor, const Field* fields, int count, int* values) {
  int read = 0;
  for (; read < count; ++read) {
    const Field& field = fields[read];
    const char* p = cursor.p;
    int value = 0;
    for (int i = 0; i < field.digits; ++i, ++p) {
      if (*p < '0' || *p > '9') return read;
      value = value * 10 + (*p - '0');
    }
    if (value < field.min || value > field.max) return read;
    if (field.separator != '\0') {
      if (*p != field.separator) return read;
      ++p;
    }
    values[read] = value;
    cursor.p = p;
  }
  return read;
}

struct Parsed {
  int year = 0, month = 0, day = 0;
  bool has_time = false;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int zone_minutes = 0;  // east of UTC
};

// Zone after a time: nothing, Z, or a signed offset; text after a zone is
// ignored. False for a malformed zone.
bool ReadZone(Cursor& cursor, int options, Parsed* out) {
  cursor.SkipBlanks();
  if (cursor.AtEnd()) return true;
  char c = *cursor.p;
  if (c == 'Z' || c == 'z') return true;
  if (c != '+' && c != '-') return false;
  ++cursor.p;
  int values[2] = {};
  if (options & kIsoZoneWithoutColon) {
    static constexpr Field kHours[] = {{2, 0, 14, '\0'}};
    static constexpr Field kMinutes[] = {{2, 0, 59, '\0'}};
    if (ReadFields(cursor, kHours, 1, &values[0]) != 1) return false;
    if (ReadFields(cursor, kMinutes, 1, &values[1]) != 1) return false;
  } else {
    static constexpr Field kOffset[] = {{2, 0, 14, ':'}, {2, 0, 59, '\0'}};
    if (ReadFields(cursor, kOffset, 2, values) != 2) return false;
  }
  int offset = values[0] * 60 + values[1];
  out->zone_minutes = c == '-' ? -offset : offset;
  return true;
}

// Time of day with its zone; false when there is none or it is malformed.
bool ReadTime(Cursor& cursor, int options, Parsed* out) {
  static constexpr Field kHourMinute[] = {{2, 0, 24, ':'}, {2, 0, 59, '\0'}};
  Cursor at = cursor;
  int hm[2] = {};
  if (ReadFields(at, kHourMinute, 2, hm) != 2) return false;
  int second = 0, millisecond = 0;
  if (*at.p == ':') {
    ++at.p;
    static constexpr Field kSecond[] = {{2, 0, 59, '\0'}};
    if (ReadFields(at, kSecond, 1, &second) != 1) return false;
    if (at.p[0] == '.' && at.p[1] >= '0' && at.p[1] <= '9') {
      ++at.p;
      // Milliseconds are taken from the digits themselves, so that .123 is
      // exactly 123 ms; further digits are dropped.
      int scale = 100;
      for (; *at.p >= '0' && *at.p <= '9'; ++at.p, scale /= 10) millisecond += (*at.p - '0') * scale;
    }
  }
  Parsed candidate = *out;
  candidate.has_time = true;
  candidate.hour = hm[0];
  candidate.minute = hm[1];
  candidate.second = second;
  candidate.millisecond = millisecond;
  if (!ReadZone(at, options, &candidate)) return false;
  *out = candidate;
  cursor = at;
  return true;
}

// Julian time in milliseconds of the parsed fields, in UTC.
bool JulianMilliseconds(const Parsed& parsed, std::int64_t* out) {
  std::int64_t year = parsed.year, month = parsed.month;
  if (year < -4713 || year > 9999) return false;
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  std::int64_t a = year / 100;
  std::int64_t b = 2 - a + a / 4;
  std::int64_t x1 = 36525 * (year + 4716) / 100;
  std::int64_t x2 = 306001 * (month + 1) / 10000;
  // (x1 + x2 + day + b - 1524.5) days, kept in integers.
  std::int64_t ms = (x1 + x2 + parsed.day + b - 1525) * kDayMs + kDayMs / 2;
  if (parsed.has_time) {
    ms += parsed.hour * 3600000LL + parsed.minute * 60000LL + parsed.second * 1000LL + parsed.millisecond;
  }
  ms -= parsed.zone_minutes * 60000LL;
  if (ms < 0 || ms > kMaxJulianMs) return false;
  *out = ms;
  return true;
}

bool Parse(const char* text, int options, std::int64_t* out) {
  Cursor cursor{text};
  bool negative = *cursor.p == '-';
  if (negative) ++cursor.p;
  static constexpr Field kDate[] = {{4, 0, 9999, '-'}, {2, 1, 12, '-'}, {2, 1, 31, '\0'}};
  int ymd[3] = {};
  if (ReadFields(cursor, kDate, 3, ymd) != 3) return false;
  Parsed parsed;
  parsed.year = negative ? -ymd[0] : ymd[0];
  parsed.month = ymd[1];
  parsed.day = ymd[2];
  while (*cursor.p == ' ' || *cursor.p == '\t' || *cursor.p == 'T') ++cursor.p;
  if (!ReadTime(cursor, options, &parsed) && !cursor.AtEnd()) return false;
  std::int64_t julian = 0;
  if (!JulianMilliseconds(parsed, &julian)) return false;
  *out = julian - kJulianToUnixMs;
  return true;
}

}  // namespace

std::int64_t ParseIsoToUnixMilliseconds(const char* text, BYTE* error, int options) {
  if (text == nullptr || error == nullptr) return 0;
  std::int64_t result = 0;
  *error = Parse(text, options, &result) ? 0 : 1;
  return *error ? 0 : result;
}

}  // namespace kelo::corelib
