// Rows of the ERP's instrument procedure of any shape (lines of tab-separated
// cells, a cell "\x01" standing for NULL): every dataset has its ten values,
// and no more datasets come than rows went in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "kits/companion/erp/erp_jobs.h"

namespace {

kelo::controller::odbc::OdbcRows RowsOf(std::string_view bytes) {
  kelo::controller::odbc::OdbcRows rows;
  std::vector<std::optional<std::string>> row;
  std::string cell;
  auto end_cell = [&] {
    row.push_back(cell == "\x01" ? std::nullopt : std::optional<std::string>(cell));
    cell.clear();
  };
  for (const char c : bytes) {
    if (c == '\t') {
      end_cell();
    } else if (c == '\n') {
      end_cell();
      rows.rows.push_back(std::move(row));
      row.clear();
    } else {
      cell += c;
    }
  }
  end_cell();
  rows.rows.push_back(std::move(row));
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace erp = kelo::controller::erp;
  if (size > 65536) return 0;
  const kelo::controller::odbc::OdbcRows rows = RowsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const bool every_row : {false, true}) {
    const kelo::controller::CKeloData datasets = erp::DatasetsOf(rows, 40, every_row);
    if (datasets.Count() > rows.rows.size()) std::abort();
    for (std::size_t index = 0; index < datasets.Count(); ++index) {
      const auto& dataset = std::get<std::shared_ptr<const kelo::controller::CKeloData>>(datasets.At(index)->value);
      if (dataset->Count() != 10) std::abort();
      if (!every_row && dataset->At(0)->AsInteger() <= 40) std::abort();
    }
  }
  return 0;
}
