// Fuzz target of the record list's filter language.
// Caps: texts beyond the length bound are refused whole and groups beyond
// the depth bound passed over, so a filter costs its length; the stored
// form parses again to itself; the WHERE text holds one parameter per
// value and no quote or statement end, whatever the filter said.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "views/file_list/core/record_filter.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

using kelo::views::file_list::RecordFilter;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto filter = RecordFilter::Parse(text);
  if (size > RecordFilter::kMaxTextLength) Require(!filter);
  if (!filter) return 0;
  const auto again = RecordFilter::Parse(filter->text());
  Require(again && again->text() == filter->text());
  for (bool columns : {true, false}) {
    std::vector<std::string> values;
    const std::string sql = filter->Sql([columns](const std::string&) { return columns; }, &values);
    Require(static_cast<std::size_t>(std::count(sql.begin(), sql.end(), '?')) == values.size());
    Require(sql.find_first_of("';") == std::string::npos);
  }
  filter->Keys();
  Require(filter->Conditions().size() <= size);
  return 0;
}
