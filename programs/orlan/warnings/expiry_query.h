// Which sterile goods are about to pass their storage date and which have
// passed it: the warning period as the user stored it, the window of time it
// gives from the current clock (platform/sys/clock.h, so that tests fix the
// instant), and the two lists read with the window's ends bound.
//
// Only what a user takes from the shelf is listed: stored sterile (state 3)
// or packed goods that need no sterilising (state 2 with InstrNoSterilising
// 1), neither deleted nor out of the house; a content of a container shows
// through its container.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/base/wintypes.h"

namespace kelo::orlan::warnings {

inline constexpr char kApplicationSubkey[] = "Application";
inline constexpr char kWarningDaysValue[] = "ExpiryWarn";
inline constexpr char kWarningAtStartValue[] = "ExpiryWarnActive";
inline constexpr int kDefaultWarningDays = 7;
// Stored by hand or by an older settings dialog: no warning at all.
inline constexpr int kNoWarning = -1;
inline constexpr int kDatabaseErrorLevel = 101;

// The stored text as the warning days: none or empty gives 7, a text that is
// not a whole decimal number 0.
int WarningDaysOf(const std::optional<std::string>& stored);
// "ExpiryWarn" of the user's Software\Quorvane\Orlan\Application.
int ReadWarningDays();
// "ExpiryWarnActive" is the number 1.
bool WarningAtStart();

struct ExpiryWindow {
  // Local time stamps "%Y-%m-%d %H:%M:%S".
  std::string now;
  // now plus warning days + 1 days: a day early errs on the safe side.
  std::string limit;
};

ExpiryWindow ExpiryWindowAt(const SYSTEMTIME& local_now, int warning_days);
// At the current clock's local time.
ExpiryWindow CurrentExpiryWindow(int warning_days);

struct ExpiryLists {
  std::vector<DbRow> expiring;
  std::vector<DbRow> expired;
};

// Both lists by name; a failing list is logged at level 101 as "Database
// error: <code>:<message>" and keeps the rows read before, the other is
// still read. A null database reads nothing.
ExpiryLists LoadExpiryLists(const kelo::sqlite::Database* db, const ExpiryWindow& window,
                            const kelo::controller::data::DataLog& log);

// "<InstrName>, ScanID: <InstrScanID>".
std::string ExpiryRowText(const DbRow& row);
// The row's index in the shared state icon list of `icon_count` icons.
int InstrumentIcon(const DbRow& row, int icon_count);

}  // namespace kelo::orlan::warnings
