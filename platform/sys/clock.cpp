/*
 * Supplies ticks, wall time and calendar conversions. Time readings go through CurrentClock, which
 * picks the clock set by SetClock or else the real one, so replacing that one pointer moves tick
 * counts, deadlines and system times together. Calendar conversions pass through day numbers
 * counted from 1970, shifted by a constant to FILETIME's start in 1601.
 */
#include "platform/sys/clock.h"

#include <time.h>

#include <atomic>

#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/time_zone.h"

namespace kelo::sys {
namespace {

class RealClock final : public Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
  }
  ULONGLONG UtcFileTime() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<ULONGLONG>(UnixSecondsToFileTime(ts.tv_sec) + ts.tv_nsec / 100);
  }
};

// Null stands for the system clock. The release on setting and the acquire on loading let a thread
// that sees a new clock also see it fully constructed.
std::atomic<Clock*> g_clock{nullptr};

constexpr ULONGLONG kFileTimePerDay = 864000000000ULL;
// Has to agree with kUnixEpochAsFileTime: 134774 days of 864000000000 units make
// 116444736000000000.
constexpr std::int64_t kDaysFrom1601To1970 = 134774;

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be known to lie in 1 to 12.
unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

Clock& CurrentClock() {
  Clock* clock = g_clock.load(std::memory_order_acquire);
  return clock ? *clock : SystemClock();
}

Clock* SetClock(Clock* clock) { return g_clock.exchange(clock, std::memory_order_acq_rel); }

// The sum is made in 64 bits. For an infinite time-out end_ means nothing, which is why the other
// methods test infinite_ first.
Deadline::Deadline(DWORD timeout_ms)
    : end_(GetTickCount64() + timeout_ms), infinite_(timeout_ms == 0xFFFFFFFF) {}

bool Deadline::Passed() const { return !infinite_ && GetTickCount64() >= end_; }

DWORD Deadline::Remaining() const {
  if (infinite_) return 0xFFFFFFFF;
  ULONGLONG now = GetTickCount64();
  // What is left is at most the original time-out as long as the count does not go back, so it
  // fits a DWORD.
  return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
}

// The civil-date algorithm over 400-year eras (valid for every year here).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, with
  // era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 falls in era -1, not
  // 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reverses DaysFromCivil. Day 59 becomes 719527, with era 4, doe 135139, yoe 370 and doy 0, which
// is 1970-03-01. The year is worked out last because January and February belong to the next
// calendar year.
void CivilFromDays(std::int64_t z, std::int64_t* year, unsigned* month, unsigned* day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = doy - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<std::int64_t>(yoe) + era * 400 + (*month <= 2);
}

}  // namespace kelo::sys

using namespace kelo::sys;

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() { return CurrentClock().MonotonicMilliseconds(); }

void GetSystemTimeAsFileTime(FILETIME* utc) { *utc = QuadToFileTime(CurrentClock().UtcFileTime()); }

void GetSystemTime(SYSTEMTIME* utc) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  FileTimeToSystemTime(&now, utc);
}

void GetLocalTime(SYSTEMTIME* local) {
  FILETIME now, local_now;
  GetSystemTimeAsFileTime(&now);
  FileTimeToLocalFileTime(&now, &local_now);
  FileTimeToSystemTime(&local_now, local);
}

BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* st) {
  ULONGLONG q = FileTimeToQuad(*file_time);
  // Refuses values with the top bit set and leaves st untouched.
  if (q >= 0x8000000000000000ULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The Unix epoch gives 134774 whole days and no rest: day 0 for CivilFromDays, and 134775 % 7 =
  // 4, a Thursday.
  auto days = static_cast<std::int64_t>(q / kFileTimePerDay);
  ULONGLONG rest = q % kFileTimePerDay;
  std::int64_t year;
  unsigned month, day;
  CivilFromDays(days - kDaysFrom1601To1970, &year, &month, &day);
  st->wYear = static_cast<WORD>(year);
  st->wMonth = static_cast<WORD>(month);
  st->wDay = static_cast<WORD>(day);
  st->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  st->wHour = static_cast<WORD>(rest / 36000000000ULL);
  st->wMinute = static_cast<WORD>(rest / 600000000ULL % 60);
  st->wSecond = static_cast<WORD>(rest / 10000000ULL % 60);
  st->wMilliseconds = static_cast<WORD>(rest / 10000ULL % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* file_time) {
  // The month is tested before DaysInMonth uses it. wDayOfWeek is not read, so a wrong weekday
  // does not fail.
  if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kDaysFrom1601To1970;
  // The ULL factors keep the sum in 64 bits; a day's seconds times 10000000 would not fit in 32.
  ULONGLONG q = static_cast<ULONGLONG>(days) * kFileTimePerDay +
                ((st->wHour * 60ULL + st->wMinute) * 60 + st->wSecond) * 10000000ULL +
                st->wMilliseconds * 10000ULL;
  *file_time = QuadToFileTime(q);
  return TRUE;
}
