// The charge-list text reader over any text (bytes taken as UTF-16LE units),
// input at most the fuzzer's own bound: no row holds more than the text
// and no more rows come than a fixed multiple of its separators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "programs/keloassign/documents/charge_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  kelo::assign::RowNumbers numbers;
  const auto rows = kelo::assign::ReadChargeList(text, numbers);
  std::size_t marks = 1;
  for (char16_t unit : text) marks += unit < 0x20 || unit == u'#' ? 1 : 0;
  if (rows.size() > 8 * marks) std::abort();
  for (const auto& row : rows)
    if (row.value.size() > text.size() + 20 || row.caption.size() > text.size() + 20) std::abort();
  return 0;
}
