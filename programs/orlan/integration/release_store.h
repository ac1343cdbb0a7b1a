// Stores a release result of the release dialog in the site's database
// "orlandb": the load (new or changed), the instruments of the load, their
// state, expiry date and active process, the process record, and the
// change notices the other programs read. All of it runs with bound values
// in one transaction, so a result is stored whole or not at all, whatever
// the server's escaping mode; a failure rolls back and is logged.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "programs/orlan/integration/job_server.h"
#include "kits/companion/odbc/odbc_connection.h"

namespace kelo::orlan {

inline constexpr int kReleaseErrorLevel = 1001;
inline constexpr int kReleaseInfoLevel = 1003;
inline constexpr int kReleaseDoneLevel = 203;

// "%Y-%m-%d 23:59:59" of `today` plus the durability in days (0 when it is
// not a number).
std::string ExpiryDateText(std::string_view durability, std::time_t today);
// "d.m.y time" as "y-m-d time"; an empty text is "1970-11-30 00:00:00".
std::string ToSqlDateTime(std::string_view text);
// "%Y-%m-%d %H:%M:%S" of a real date and time from the year 1900 on as it
// stands; none for anything else (an empty text among it).
std::optional<std::string> SqlTimestamp(std::string_view text);
// A whole decimal integer, or none.
std::optional<long long> DecimalInteger(std::string_view text);

class ReleaseResultStore {
 public:
  ReleaseResultStore(controller::odbc::OdbcConnection& connection, JobLog log);

  // True when the result was stored; false when it was unreadable, held an
  // instrument whose ids are no integers, or the database refused a
  // statement: then nothing of it stays.
  bool Store(std::u16string_view result);
  void set_clock(std::time_t now) { now_ = now; }

 private:
  struct Result;
  bool StoreInTransaction(const Result& result);
  bool StoreLoad(const Result& result, long long* load);
  bool StoreInstruments(const Result& result, long long load);
  bool StoreProcess(const Result& result, long long load);
  bool AddChangeRow(const char* table, long long item, const char* action);
  std::int64_t Update(const std::string& statement, const controller::odbc::BoundValues& values);
  long long FirstInteger(const std::string& query, const controller::odbc::BoundValues& values);
  void LogDatabaseError();
  void Log(int level, const std::string& text) const;

  controller::odbc::OdbcConnection& connection_;
  JobLog log_;
  std::optional<std::time_t> now_;
};

}  // namespace kelo::orlan
