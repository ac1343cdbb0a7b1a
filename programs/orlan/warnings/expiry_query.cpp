/*
 * Turns the user's stored warning period and a local time into two text stamps, and selects the
 * shelf goods whose expiry date lies between them or before the first. The period passes through
 * WarningDaysOf, the stamps come from ExpiryWindowAt, and LoadExpiryLists binds them into two
 * queries that share one set of conditions. Both queries use the same "now", so an instrument that
 * expires at exactly that second is listed as expiring and not also as expired. ExpiryRowText and
 * InstrumentIcon then derive what a list shows for a row.
 */
#include "programs/orlan/warnings/expiry_query.h"

#include <charconv>
#include <cstdio>

#include "programs/orlan/core/user_settings.h"
#include "platform/sys/clock.h"

namespace kelo::orlan::warnings {
namespace {

using kelo::sqlite::Statement;

// FILETIME counts steps of 100 nanoseconds: 86,400 seconds times 10,000,000.
constexpr ULONGLONG kFileTimePerDay = 864000000000ULL;

// The dates are compared as SQLite date-times so that a stored date without
// seconds or with a "T" still compares by its instant.
constexpr char kShelfConditions[] =
    " FROM tblInstruments WHERE InstrIsDeleted = 0 AND fkInstrExtStatID = 0"
    " AND (InstrHasParent = 0 OR InstrIsContainer = 1)"
    " AND (fkInstrStatID = 3 OR (fkInstrStatID = 2 AND InstrNoSterilising = 1))";
// BETWEEN includes both ends. A row without a date gives NULL in either comparison and so appears
// in neither list.
constexpr char kExpiringSql[] =
    " AND datetime(InstrExpiryDate) BETWEEN datetime(?1) AND datetime(?2) ORDER BY InstrName ASC";
constexpr char kExpiredSql[] = " AND datetime(InstrExpiryDate) < datetime(?1) ORDER BY InstrName ASC";

std::string Stamp(const SYSTEMTIME& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{time.wYear}, unsigned{time.wMonth},
                unsigned{time.wDay}, unsigned{time.wHour}, unsigned{time.wMinute}, unsigned{time.wSecond});
  return text;
}

// Calendar days on the local fields, so that the clock time stays the same
// across a change of summer time.
SYSTEMTIME PlusDays(const SYSTEMTIME& from, int days) {
  FILETIME file{};
  SYSTEMTIME result = from;
  // A time that cannot be converted is returned unchanged.
  if (!SystemTimeToFileTime(&from, &file)) return result;
  ULONGLONG ticks = (ULONGLONG{file.dwHighDateTime} << 32) | file.dwLowDateTime;
  // The sign is removed in 64 bits, since negating the smallest int would overflow.
  const ULONGLONG span = static_cast<ULONGLONG>(days < 0 ? -static_cast<long long>(days) : days) * kFileTimePerDay;
  // The ticks are unsigned, so a step back past their start stops at 0 instead of wrapping to a
  // far future date.
  ticks = days < 0 ? (ticks > span ? ticks - span : 0) : ticks + span;
  file.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFULL);
  file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  FileTimeToSystemTime(&file, &result);
  return result;
}

void Fill(const kelo::sqlite::Database& db, const std::string& sql, const ExpiryWindow& window, bool with_limit,
          std::vector<DbRow>& rows, const kelo::controller::data::DataLog& log) {
  kelo::sqlite::Outcome failure;
  std::optional<Statement> select = db.Prepare(sql, failure);
  const bool bound = select && select->BindText(1, window.now) && (!with_limit || select->BindText(2, window.limit));
  if (bound && ReadAllRows(*select, rows)) return;
  // Without a statement, Prepare has already filled in the failure; otherwise binding or stepping
  // failed and the connection holds the error.
  if (select) failure = db.LastOutcome();
  if (log) log(kDatabaseErrorLevel, "Database error: " + std::to_string(failure.code) + ":" + failure.message);
}

}  // namespace

int WarningDaysOf(const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return kDefaultWarningDays;
  int days = 0;
  const char* end = stored->data() + stored->size();
  // from_chars takes a minus sign but no leading blank, and stops at the first foreign character.
  // "-1" gives -1, while "12abc" ends early, " 5" does not start, and a number too large for int
  // reports an error, so these three give 0.
  const auto parsed = std::from_chars(stored->data(), end, days);
  return parsed.ec == std::errc() && parsed.ptr == end ? days : 0;
}

int ReadWarningDays() { return WarningDaysOf(ReadUserText(kApplicationSubkey, kWarningDaysValue)); }

bool WarningAtStart() { return ReadUserNumber(kApplicationSubkey, kWarningAtStartValue) == DWORD{1}; }

ExpiryWindow ExpiryWindowAt(const SYSTEMTIME& local_now, int warning_days) {
  // With 7 days, 2026-02-27 10:00:00 gives the limit 2026-03-07 10:00:00.
  return {Stamp(local_now), Stamp(PlusDays(local_now, warning_days + 1))};
}

ExpiryWindow CurrentExpiryWindow(int warning_days) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return ExpiryWindowAt(now, warning_days);
}

ExpiryLists LoadExpiryLists(const kelo::sqlite::Database* db, const ExpiryWindow& window,
                            const kelo::controller::data::DataLog& log) {
  ExpiryLists lists;
  if (db == nullptr) return lists;
  const std::string select = std::string("SELECT *") + kShelfConditions;
  Fill(*db, select + kExpiringSql, window, true, lists.expiring, log);
  Fill(*db, select + kExpiredSql, window, false, lists.expired, log);
  return lists;
}

std::string ExpiryRowText(const DbRow& row) {
  return row.GetString("InstrName") + ", ScanID: " + row.GetString("InstrScanID");
}

// Deletion outranks an external state, and an external state outranks the sum below; both count
// back from the end of the icon list. Otherwise the parts add up: state 3 with criticality 2 gives
// 3 + 5 * 2 = 13, and state 3 with children and a parent gives 3 + 35 + 70 = 108. External states
// without a case, such as 4, use the sum too.
int InstrumentIcon(const DbRow& row, int icon_count) {
  if (row.GetInteger("InstrIsDeleted") != 0) return icon_count - 1;
  switch (row.GetInteger("fkInstrExtStatID")) {
    case 1: return icon_count - 4;
    case 2: return icon_count - 3;
    case 3: return icon_count - 2;
    case 5: return icon_count - 5;
    case 6: return icon_count - 6;
    default: break;
  }
  std::int64_t icon = row.GetInteger("fkInstrStatID") + 5 * row.GetInteger("fkInstrCritID");
  if (row.GetInteger("InstrHasChildren") != 0) icon += 35;
  if (row.GetInteger("InstrHasParent") != 0) icon += 70;
  return static_cast<int>(icon);
}

}  // namespace kelo::orlan::warnings
