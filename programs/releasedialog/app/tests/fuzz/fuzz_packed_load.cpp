// Fuzz target of a packed load's document as the release dialog takes it
// up: any text up to 1 MiB stored as the load's document in a database of
// its own. Caps: a document the reader refuses leaves the load unmarked and
// names no instrument; one it reads is marked once, and every instrument it
// names is a positive id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/releasedialog/app/release_load.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

constexpr std::size_t kMaxInput = std::size_t{1} << 20;

long Marked(const kelo::sqlite::Database& database) {
  kelo::sqlite::Outcome failure;
  std::optional<kelo::sqlite::Statement> query =
      database.Prepare("SELECT LoadAssignedProcess FROM tblLoad WHERE LoadID = 5;", failure);
  Require(query.has_value() && query->Step() == kelo::sqlite::Statement::StepResult::kRow);
  return static_cast<long>(query->ColumnInt64(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  kelo::sqlite::Database database;
  Require(database.OpenKeyed(":memory:", "").ok());
  Require(database.Run("CREATE TABLE tblDevices (DevID INTEGER, DevKeloID TEXT, DevDeleted INTEGER);"
                       "CREATE TABLE tblLoad (LoadID INTEGER, LoadAssignedDevice INTEGER, fkLoadProcID INTEGER, "
                       "LoadAssignedProcess INTEGER, LoadXMLFile TEXT);"
                       "INSERT INTO tblDevices VALUES (3, 'W1', 0);"
                       "INSERT INTO tblLoad VALUES (5, 3, 0, 0, NULL);")
              .ok());
  kelo::sqlite::Outcome failure;
  std::optional<kelo::sqlite::Statement> store =
      database.Prepare("UPDATE tblLoad SET LoadXMLFile = ?1 WHERE LoadID = 5;", failure);
  Require(store.has_value() && store->BindText(1, document) &&
          store->Step() == kelo::sqlite::Statement::StepResult::kDone);
  store.reset();
  std::vector<kelo::release::LoadStepFailure> failures;
  const kelo::release::PackedLoad load = kelo::release::TakePackedLoad(database, "W1", failures);
  Require(failures.empty());
  Require(load.load_id == 5);
  const bool readable = !document.empty() && kelo::release::PackedLoadInstruments(document).has_value();
  Require(load.marked == readable);
  Require(Marked(database) == (readable ? -1 : 0));
  if (!load.marked) Require(load.instruments.empty());
  for (const long id : load.instruments) Require(id > 0);
  return 0;
}
