// The label-job import and the catalogue reader over any text of up to
// 1 MiB, in every label mode: they answer, the table holds exactly the rows
// the import counts (a refused row leaves nothing behind), and no more
// catalogue entries come than the text has elements.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/corelib/sqlite/database.h"
#include "programs/kelolabel/core/label_table.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::label::LabelMode;
using kelo::sys::testing::Require;

namespace {

std::int64_t RowCount(const kelo::sqlite::Database& database) {
  auto count = database.Prepare("SELECT count(*) FROM OrlanData");
  return count && count->Step() == kelo::sqlite::Statement::StepResult::kRow ? count->ColumnInt64(0) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1024 * 1024) return 0;
  const auto mode = static_cast<LabelMode>(1 + data[0] % 3);
  const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);
  kelo::sqlite::Database database;
  Require(database.Open(":memory:"));
  Require(kelo::label::CreateLabelTable(database, mode).empty());
  const kelo::label::LabelImport import = kelo::label::ImportLabelJob(document, mode, database);
  Require(RowCount(database) == static_cast<std::int64_t>(import.rows));
  const kelo::label::LabelCatalogue catalogue = kelo::label::ReadLabelCatalogue(document);
  std::size_t opened = 0;
  for (const char c : document) opened += c == '<';
  Require(catalogue.entries.size() <= opened);
  return 0;
}
