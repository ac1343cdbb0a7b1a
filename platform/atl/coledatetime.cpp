#include "platform/atl/coledatetime.h"

#include <cmath>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace {

// Day numbers (DATE) of 1 January 100, 31 December 9999 and 1 January 1970.
constexpr LONGLONG kMinDay = -657434;
constexpr LONGLONG kMaxDay = 2958465;
constexpr LONGLONG kUnixEpochDay = 25569;

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

struct Fields {
  int year, month, day, hour, minute, second;
  int day_of_week;  // 0 = Sunday
  int day_of_year;  // 1-based
};

LONGLONG FloorDiv(LONGLONG a, LONGLONG b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A DATE on the time line: day -1 at 06:00 is stored as -1.25 but lies at
// -0.75.
double ToLinear(DATE date) {
  double day = std::trunc(date);
  return day + std::fabs(date - day);
}

DATE FromLinear(double linear) {
  if (linear >= 0) return linear;
  double day = std::floor(linear);
  return day - (linear - day);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool DateFromFields(int year, int month, int day, int hour, int minute, int second, DATE* out) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return false;
  }
  auto days = static_cast<double>(kelo::sys::DaysFromCivil(year, month, day) + kUnixEpochDay);
  double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  *out = days >= 0 ? days + time : days - time;
  return true;
}

bool FieldsFromDate(DATE date, Fields* out) {
  if (!std::isfinite(date)) return false;
  double linear = ToLinear(date);
  if (linear < kMinDay - 1 || linear > kMaxDay + 1) return false;
  auto seconds = static_cast<LONGLONG>(std::floor(linear * 86400.0 + 0.5));
  LONGLONG day = FloorDiv(seconds, 86400);
  LONGLONG second_of_day = seconds - day * 86400;
  if (day < kMinDay || day > kMaxDay) return false;
  std::int64_t year;
  unsigned month, mday;
  kelo::sys::CivilFromDays(day - kUnixEpochDay, &year, &month, &mday);
  out->year = static_cast<int>(year);
  out->month = static_cast<int>(month);
  out->day = static_cast<int>(mday);
  out->hour = static_cast<int>(second_of_day / 3600);
  out->minute = static_cast<int>(second_of_day / 60 % 60);
  out->second = static_cast<int>(second_of_day % 60);
  out->day_of_week = static_cast<int>((day % 7 + 7 + 6) % 7);  // day 0 was a Saturday
  out->day_of_year =
      static_cast<int>(day - (kelo::sys::DaysFromCivil(year, 1, 1) + kUnixEpochDay) + 1);
  return true;
}

COleDateTime FromLocalFileTime(const FILETIME& local) {
  SYSTEMTIME st{};
  COleDateTime result;
  if (!FileTimeToSystemTime(&local, &st)) {
    result.SetStatus(COleDateTime::invalid);
    result.m_dt = 0;
    return result;
  }
  return COleDateTime(st);
}

COleDateTime FromUtcFileTime(const FILETIME& utc) {
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) {
    COleDateTime result(0.0);
    result.SetStatus(COleDateTime::invalid);
    return result;
  }
  return FromLocalFileTime(local);
}

void AppendNumber(CString& out, int value, int width, bool trim) {
  out.AppendFormat("%0*d", trim ? 1 : width, value);
}

void AppendCode(CString& out, const Fields& f, char code, bool alternate);

void AppendPattern(CString& out, const Fields& f, const char* pattern) {
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    ++p;
    bool alt = false;
    if (*p == '#' && p[1] != '\0') {
      alt = true;
      ++p;
    }
    AppendCode(out, f, *p, alt);
  }
}

void AppendCode(CString& out, const Fields& f, char code, bool alt) {
  int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
  int yday0 = f.day_of_year - 1;
  switch (code) {
    case 'a': out.Append(kDayNames[f.day_of_week], 3); break;
    case 'A': out += kDayNames[f.day_of_week]; break;
    case 'b': out.Append(kMonthNames[f.month - 1], 3); break;
    case 'B': out += kMonthNames[f.month - 1]; break;
    case 'c':
      AppendPattern(out, f, alt ? "%A, %B %#d, %Y, %H:%M:%S" : "%m/%d/%y %H:%M:%S");
      break;
    case 'x': AppendPattern(out, f, alt ? "%A, %B %#d, %Y" : "%m/%d/%y"); break;
    case 'X': AppendPattern(out, f, "%H:%M:%S"); break;
    case 'd': AppendNumber(out, f.day, 2, alt); break;
    case 'H': AppendNumber(out, f.hour, 2, alt); break;
    case 'I': AppendNumber(out, hour12, 2, alt); break;
    case 'j': AppendNumber(out, f.day_of_year, 3, alt); break;
    case 'm': AppendNumber(out, f.month, 2, alt); break;
    case 'M': AppendNumber(out, f.minute, 2, alt); break;
    case 'S': AppendNumber(out, f.second, 2, alt); break;
    case 'p': out += f.hour < 12 ? "AM" : "PM"; break;
    case 'U': AppendNumber(out, (yday0 + 7 - f.day_of_week) / 7, 2, alt); break;
    case 'W': AppendNumber(out, (yday0 + 7 - (f.day_of_week + 6) % 7) / 7, 2, alt); break;
    case 'w': AppendNumber(out, f.day_of_week, 1, alt); break;
    case 'y': AppendNumber(out, f.year % 100, 2, alt); break;
    case 'Y': AppendNumber(out, f.year, 1, alt); break;
    case '%': out += '%'; break;
    default:  // not a code: kept as written
      out += '%';
      out += code;
  }
}

}  // namespace

COleDateTime COleDateTime::GetCurrentTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return COleDateTime(now);
}

COleDateTime::COleDateTime(std::time_t utc_seconds) {
  // Beyond the years 1601 to 30827 file times do not reach; such a value
  // cannot be a valid date anyway.
  constexpr std::int64_t kLimit = 900000000000LL;
  if (utc_seconds < -kLimit || utc_seconds > kLimit) {
    m_status = invalid;
    return;
  }
  auto file_time = kelo::sys::UnixSecondsToFileTime(utc_seconds);
  if (file_time < 0) {
    m_status = invalid;
    return;
  }
  *this = FromUtcFileTime(QuadToFileTime(static_cast<ULONGLONG>(file_time)));
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) {
  SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& utc) { *this = FromUtcFileTime(utc); }

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime& COleDateTime::operator=(DATE value) {
  m_dt = value;
  m_status = valid;
  return *this;
}

#define KELO_FIELD_GETTER(name, expr)          \
  int COleDateTime::name() const {             \
    Fields f;                                  \
    if (m_status != valid || !FieldsFromDate(m_dt, &f)) return -1; \
    return expr;                               \
  }
KELO_FIELD_GETTER(GetYear, f.year)
KELO_FIELD_GETTER(GetMonth, f.month)
KELO_FIELD_GETTER(GetDay, f.day)
KELO_FIELD_GETTER(GetHour, f.hour)
KELO_FIELD_GETTER(GetMinute, f.minute)
KELO_FIELD_GETTER(GetSecond, f.second)
KELO_FIELD_GETTER(GetDayOfWeek, f.day_of_week + 1)
KELO_FIELD_GETTER(GetDayOfYear, f.day_of_year)
#undef KELO_FIELD_GETTER

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& out) const {
  Fields f;
  if (m_status != valid || !FieldsFromDate(m_dt, &f)) return false;
  out = SYSTEMTIME{static_cast<WORD>(f.year),   static_cast<WORD>(f.month),
                   static_cast<WORD>(f.day_of_week), static_cast<WORD>(f.day),
                   static_cast<WORD>(f.hour),   static_cast<WORD>(f.minute),
                   static_cast<WORD>(f.second), 0};
  return true;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  DATE value;
  if (!DateFromFields(year, month, day, hour, minute, second, &value)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_dt = value;
  m_status = valid;
  return 0;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  COleDateTime result;
  if (m_status == null || span.m_status == COleDateTimeSpan::null) {
    result.m_status = null;
  } else if (m_status == invalid || span.m_status == COleDateTimeSpan::invalid) {
    result.m_status = invalid;
  } else {
    result.m_dt = FromLinear(ToLinear(m_dt) + span.m_span);
    Fields f;
    if (!FieldsFromDate(result.m_dt, &f)) result.m_status = invalid;
  }
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + -span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan result;
  if (m_status == null || other.m_status == null) {
    result.m_status = COleDateTimeSpan::null;
  } else if (m_status == invalid || other.m_status == invalid) {
    result.m_status = COleDateTimeSpan::invalid;
  } else {
    result = COleDateTimeSpan(ToLinear(m_dt) - ToLinear(other.m_dt));
  }
  return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  if (m_status != other.m_status) return false;
  return m_status != valid || m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  return ToLinear(m_dt) < ToLinear(other.m_dt);
}

CString COleDateTime::Format(LPCSTR pattern) const {
  if (m_status == null || pattern == nullptr) return CString();
  Fields f;
  if (m_status == invalid || !FieldsFromDate(m_dt, &f)) return CString("Invalid DateTime");
  CString out;
  AppendPattern(out, f, pattern);
  return out;
}
