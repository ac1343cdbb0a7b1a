// The expiry lists on a small instrument table, at instants the test fixes
// on the replaceable clock, and the warning settings where the settings
// dialog stores them.
#include "programs/orlan/warnings/expiry_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/registry/registry.h"
#include "platform/sys/clock.h"

namespace kelo::orlan::warnings {
namespace {

// The defaults describe a sterile instrument on the shelf, which is listed if its date fits. A
// test case therefore names only the columns in which it differs.
constexpr char kSchema[] =
    "CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT, InstrScanID TEXT,"
    " InstrIsDeleted INT DEFAULT 0, fkInstrExtStatID INT DEFAULT 0, InstrHasParent INT DEFAULT 0,"
    " InstrIsContainer INT DEFAULT 0, InstrHasChildren BOOL DEFAULT 0, fkInstrStatID INT DEFAULT 3,"
    " InstrNoSterilising INT DEFAULT 0, fkInstrCritID INT DEFAULT 0, InstrExpiryDate DATETIME);";

// The list a row is expected in; kNone covers both goods that are left out and dates beyond the
// window.
enum class Listed { kNone, kExpiring, kExpired };

struct Instrument {
  const char* name;
  // The columns set beside the name, as "column = value, ...".
  const char* columns;
  // SQLite date modifiers from now; null: no expiry date.
  const char* expiry;
  Listed listed;
};

// Keeps the order of the rows, so comparing the names also checks the queries' sorting.
std::vector<std::string> Names(const std::vector<DbRow>& rows) {
  std::vector<std::string> names;
  for (const DbRow& row : rows) names.push_back(row.GetString("InstrName"));
  return names;
}

class ExpiryListsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db_.Open(":memory:") && db_.Run(kSchema).ok()); }

  // The expiry's modifiers, "+8 days -1 minutes", one after the other.
  void Insert(const Instrument& instrument, const std::string& now) {
    // The expiry is computed by SQLite from the given "now" with two modifiers, and the scan ID is
    // "S-" plus the name. The name is bound, so one with a quote in it needs no escaping.
    auto insert = db_.Prepare("INSERT INTO tblInstruments (InstrName, InstrScanID, InstrExpiryDate) VALUES"
                              " (?1, 'S-' || ?1, CASE WHEN ?3 IS NULL THEN NULL ELSE datetime(?2, ?3, ?4) END)");
    ASSERT_TRUE(insert && insert->BindText(1, instrument.name) && insert->BindText(2, now));
    const std::string expiry = instrument.expiry != nullptr ? instrument.expiry : "";
    // The search starts at 1 to pass over the first modifier's own sign. In "+8 days -1 minutes"
    // it finds the minus at 8, so the first part is the 7 characters "+8 days", without the blank,
    // and the rest is "-1 minutes".
    const std::size_t second = expiry.find_first_of("+-", 1);
    const std::string first = expiry.substr(0, second == std::string::npos ? expiry.size() : second - 1);
    // With a single modifier the second one adds nothing, so one statement serves both forms.
    const std::string then = second == std::string::npos ? "+0 seconds" : expiry.substr(second);
    ASSERT_TRUE(instrument.expiry == nullptr ? insert->BindNull(3) : insert->BindText(3, first));
    ASSERT_TRUE(insert->BindText(4, then));
    ASSERT_EQ(insert->Step(), kelo::sqlite::Statement::StepResult::kDone);
    // Column names cannot be bound, so the assignments are joined into the SQL text; they come
    // from the literals in the test tables.
    if (*instrument.columns != '\0') {
      auto update = db_.Prepare(std::string("UPDATE tblInstruments SET ") + instrument.columns +
                                " WHERE InstrName = ?1");
      ASSERT_TRUE(update && update->BindText(1, instrument.name));
      ASSERT_EQ(update->Step(), kelo::sqlite::Statement::StepResult::kDone) << instrument.name;
    }
  }

  kelo::sqlite::Database db_;
  std::vector<std::pair<int, std::string>> log_;
  // Captures the fixture, so each logged error lands in log_ with its level.
  kelo::controller::data::DataLog logger_ = [this](int level, const std::string& text) {
    log_.emplace_back(level, text);
  };
};

// 2026-02-27 09:00 UTC.
constexpr ULONGLONG kFixedInstant = 134166564000000000ULL;

TEST_F(ExpiryListsTest, OnlyShelfGoodsInTheWindowAreListedByName) {
  // With 7 warning days the window closes after 8 days, and the first two rows lie one minute on
  // either side of that end. The next two do the same for "now", which itself counts as expiring.
  // The others have dates that would fit a list, so only their state keeps them out or lets them
  // in, apart from the one without a date.
  const Instrument instruments[] = {
      {"Zange 8 days less a minute", "", "+8 days -1 minutes", Listed::kExpiring},
      {"Zange 8 days and a minute", "", "+8 days +1 minutes", Listed::kNone},
      {"Haken now", "", "+0 seconds", Listed::kExpiring},
      {"Haken a minute ago", "", "-1 minutes", Listed::kExpired},
      {"Inhalt of a container", "InstrHasParent = 1", "+1 days", Listed::kNone},
      {"Container held itself", "InstrHasParent = 1, InstrIsContainer = 1", "+1 days", Listed::kExpiring},
      {"Packed needs no sterilising", "fkInstrStatID = 2, InstrNoSterilising = 1", "-1 days", Listed::kExpired},
      {"Packed to be sterilised", "fkInstrStatID = 2", "+1 days", Listed::kNone},
      {"In use", "fkInstrStatID = 1", "-1 days", Listed::kNone},
      {"Deleted", "InstrIsDeleted = 1", "-1 days", Listed::kNone},
      {"Lent out", "fkInstrExtStatID = 1", "+1 days", Listed::kNone},
      {"No date", "", nullptr, Listed::kNone},
      {"A quote ' in the name", "", "+2 days", Listed::kExpiring},
  };
  // The override must be in place before CurrentExpiryWindow reads the clock.
  kelo::sys::ManualClock clock(0, kFixedInstant);
  kelo::sys::ScopedClockOverride fixed(clock);
  const ExpiryWindow window = CurrentExpiryWindow(7);
  // Dates are set relative to the window's own "now", so the result does not depend on the
  // machine's time zone.
  for (const Instrument& instrument : instruments) Insert(instrument, window.now);

  const ExpiryLists lists = LoadExpiryLists(&db_, window, logger_);
  std::vector<std::string> expiring;
  std::vector<std::string> expired;
  for (const Instrument& instrument : instruments) {
    if (instrument.listed == Listed::kExpiring) expiring.push_back(instrument.name);
    if (instrument.listed == Listed::kExpired) expired.push_back(instrument.name);
  }
  // std::string compares bytes, as SQLite's default collation does, so this order matches ORDER BY
  // InstrName.
  std::sort(expiring.begin(), expiring.end());
  std::sort(expired.begin(), expired.end());
  EXPECT_EQ(Names(lists.expiring), expiring);
  EXPECT_EQ(Names(lists.expired), expired);
  EXPECT_TRUE(log_.empty());
  // Stops the test before front() is called on an empty list.
  ASSERT_FALSE(lists.expired.empty());
  EXPECT_EQ(ExpiryRowText(lists.expired.front()), "Haken a minute ago, ScanID: S-Haken a minute ago");
}

TEST_F(ExpiryListsTest, ZeroDaysListsTheNextDayAsExpiring) {
  // The third field is the day of the week, 5 for Friday; the day of the month follows it.
  const SYSTEMTIME now{2026, 2, 5, 27, 10, 0, 0, 0};
  const ExpiryWindow window = ExpiryWindowAt(now, 0);
  EXPECT_EQ(window.now, "2026-02-27 10:00:00");
  EXPECT_EQ(window.limit, "2026-02-28 10:00:00");
  // Seven days plus one is 8 days after 27 February, and February 2026 has 28 days.
  EXPECT_EQ(ExpiryWindowAt(now, 7).limit, "2026-03-07 10:00:00");
  // The window is 24 hours long here, so 23 hours falls inside and 25 outside.
  Insert({"in 23 hours", "", "+23 hours", Listed::kExpiring}, window.now);
  Insert({"in 25 hours", "", "+25 hours", Listed::kNone}, window.now);
  EXPECT_EQ(Names(LoadExpiryLists(&db_, window, logger_).expiring), std::vector<std::string>{"in 23 hours"});
}

TEST_F(ExpiryListsTest, AFailingListIsLoggedAndTheOtherStillRead) {
  // Without the table both statements fail to prepare. Two log entries then show that the second
  // list was tried after the first had failed.
  ASSERT_TRUE(db_.Run("ALTER TABLE tblInstruments RENAME TO tblOther").ok());
  const ExpiryLists lists = LoadExpiryLists(&db_, ExpiryWindowAt(SYSTEMTIME{2026, 2, 5, 27, 10, 0, 0, 0}, 7), logger_);
  EXPECT_TRUE(lists.expiring.empty() && lists.expired.empty());
  ASSERT_EQ(log_.size(), 2u);
  for (const auto& [level, text] : log_) {
    EXPECT_EQ(level, 101);
    // 1 is SQLITE_ERROR, the general code SQLite reports for a missing table.
    EXPECT_EQ(text.rfind("Database error: 1:", 0), 0u) << text;
  }
  log_.clear();
  // A null database returns before the window or the log is used, so an empty window will do.
  EXPECT_TRUE(LoadExpiryLists(nullptr, {}, logger_).expiring.empty());
  EXPECT_TRUE(log_.empty());
}

TEST(InstrumentIconTest, StateRiskContentsAndParentAddUpAndExternalStatesCountFromTheEnd) {
  struct Case {
    std::vector<Field> fields;
    int icon;
  };
  const auto f = [](const char* name, std::int64_t value) { return Field{name, value}; };
  // The sums are 3 + 5 * 2 = 13 and 3 + 35 + 70 = 108, with fields left out counting as 0. The
  // last three rows also carry state 3, which must not affect an index counted from the end of 152
  // icons.
  const Case cases[] = {
      {{f("fkInstrStatID", 3), f("fkInstrCritID", 2)}, 13},
      {{f("fkInstrStatID", 3), f("InstrHasChildren", 1), f("InstrHasParent", 1)}, 108},
      {{f("fkInstrStatID", 3), f("fkInstrExtStatID", 1)}, 152 - 4},
      {{f("fkInstrStatID", 3), f("fkInstrExtStatID", 6)}, 152 - 6},
      {{f("fkInstrStatID", 3), f("InstrIsDeleted", 1)}, 151},
  };
  for (const Case& c : cases) EXPECT_EQ(InstrumentIcon(DbRow(c.fields), 152), c.icon);
}

// Works on the registry of the guard's data set. The guard is a member, so it is in place before
// SetUp creates the key and still there when TearDown closes it.
class WarningSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Orlan\\Application", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(key_); }
  // Writes the bytes exactly as given, so a REG_SZ value has to bring its own terminator.
  void Set(const char* name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  kelo::controller::data::testing::DataSetGuard guard_;
  HKEY key_ = nullptr;
};

TEST_F(WarningSettingsTest, TheWarningDaysAreTheStoredWholeNumber) {
  // Nothing is stored yet, so this is the default.
  EXPECT_EQ(ReadWarningDays(), 7);
  const struct {
    std::optional<std::string> stored;
    int days;
  } cases[] = {{std::nullopt, 7}, {"", 7},    {"14", 14},  {"-1", -1},
               {"abc", 0},        {"12abc", 0}, {" 5", 0}, {"180", 180}};
  for (const auto& c : cases) EXPECT_EQ(WarningDaysOf(c.stored), c.days) << c.stored.value_or("(none)");
  // The explicit length 3 keeps the terminator in the string; built from the literal alone it
  // would end at "14".
  Set(kWarningDaysValue, REG_SZ, std::string("14\0", 3));
  EXPECT_EQ(ReadWarningDays(), 14);
}

TEST_F(WarningSettingsTest, OnlyTheNumberOneOpensTheWarningAtStart) {
  EXPECT_FALSE(WarningAtStart());
  // The DWORD bytes are in little-endian order, so "\1\0\0\0" is 1. The text "1" has the right
  // digit but the wrong type and must not count.
  const struct {
    DWORD type;
    std::string data;
    bool at_start;
  } cases[] = {{REG_DWORD, std::string("\1\0\0\0", 4), true},
               {REG_DWORD, std::string("\0\0\0\0", 4), false},
               {REG_DWORD, std::string("\2\0\0\0", 4), false},
               {REG_SZ, std::string("1\0", 2), false}};
  for (const auto& c : cases) {
    Set(kWarningAtStartValue, c.type, c.data);
    EXPECT_EQ(WarningAtStart(), c.at_start) << c.type;
  }
}

}  // namespace
}  // namespace kelo::orlan::warnings
