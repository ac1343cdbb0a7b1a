/*
 * Writes the RoVu switch into a keyed SQLite database below the data folder, and separately tries
 * out an ODBC connection. A write finds the file, opens it with the key and stores the value in
 * one transaction; a failure at any step comes back as text. The overload without a key first
 * reads it from this machine's key file.
 */
#include "kits/companion/admin/rovu_switch.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <variant>

#include "kits/companion/data/database_key.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;

constexpr char kSwitchFile[] = "SysData.db";

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Sets made on another system may spell the file in another case.
fs::path FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  const std::string wanted = Lower(name);
  // Errors go into the code instead of being thrown: a missing or unreadable folder ends the loop
  // and gives an empty path. If two spellings exist side by side, the first one listed wins.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (Lower(entry->path().filename().string()) == wanted && entry->is_regular_file(error)) return entry->path();
  }
  return {};
}

RovuSwitchWrite Failed(const std::string& why) { return {true, why}; }

RovuSwitchWrite Failed(const kelo::sqlite::Outcome& outcome) {
  return Failed(std::to_string(outcome.code) + ":" + outcome.message);
}

// One transaction, so a reader sees the old row or the new one, never none.
RovuSwitchWrite StoreRow(const kelo::sqlite::Database& database, int value) {
  const std::string number = std::to_string(value);
  // IMMEDIATE takes the write lock at the start, so another writer is met here and not between the
  // update and the insert.
  const kelo::sqlite::Outcome begun = database.Run(
      "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS tblRovuEnabled (RovuActive INTEGER); "
      "UPDATE tblRovuEnabled SET RovuActive = " + number + ";");
  if (!begun.ok()) {
    // The outcome is dropped on purpose: if BEGIN itself failed there is nothing to roll back, and
    // the first error is the one to report.
    static_cast<void>(database.Run("ROLLBACK;"));
    return Failed(begun);
  }
  // The update has no WHERE, so it counts every row, even one that already held the value. Zero
  // changes therefore means an empty table, such as one just created, and only then is a row
  // inserted.
  const std::string insert =
      database.Changes() == 0 ? "INSERT INTO tblRovuEnabled (RovuActive) VALUES (" + number + "); " : std::string();
  const kelo::sqlite::Outcome committed = database.Run(insert + "COMMIT;");
  if (committed.ok()) return {};
  // A failed insert or commit can leave the transaction open, so it is rolled back before the
  // error is returned.
  static_cast<void>(database.Run("ROLLBACK;"));
  return Failed(committed);
}

}  // namespace

RovuSwitchWrite WriteRovuEnabled(const fs::path& data_path, int value, const std::string& key) {
  const fs::path file = FindIgnoringCase(data_path / "data", kSwitchFile);
  if (file.empty()) return Failed(std::string(kSwitchFile) + " not found in " + (data_path / "data").string());
  kelo::sqlite::Database database;
  const kelo::sqlite::Outcome opened = database.OpenKeyed(file.string(), key);
  if (!opened.ok()) return Failed(opened);
  // Values outside the switch's range are pulled in: -3 is stored as 0 and 7 as 1.
  return StoreRow(database, std::clamp(value, 0, 1));
}

RovuSwitchWrite WriteRovuEnabled(const fs::path& data_path, int value) {
  const auto secrets = kelo::controller::data::ReadDatabaseSecrets(kelo::controller::data::DatabaseKeyPath());
  if (const std::string* why = std::get_if<std::string>(&secrets)) return Failed(*why);
  return WriteRovuEnabled(data_path, value, std::get<kelo::controller::data::DatabaseSecrets>(secrets).key);
}

ConnectionTest TestRovuConnection(const std::string& connection_text) {
  const RovuAccount account = AccountOf(connection_text);
  kelo::controller::odbc::OdbcSettings settings;
  settings.data_source = account.data_source;
  settings.user = account.user;
  settings.password = account.password;
  kelo::controller::odbc::OdbcConnection connection(std::move(settings), {});
  const int result = connection.Connect();
  if (result == 0) {
    static_cast<void>(connection.Disconnect());
    return {false, "Success: --> Connected to Rovu DB\n"};
  }
  std::string message;
  // The connection's last error may have the code 0; Connect's own non-zero result then stands in,
  // so a failure is not shown with code 0.
  const int code = connection.GetLastError(&message);
  return {true, "Database Exception -> Error Code:" + std::to_string(code != 0 ? code : result) +
                    " Error Message: " + message + "\n"};
}

}  // namespace kelo::controller_admin
