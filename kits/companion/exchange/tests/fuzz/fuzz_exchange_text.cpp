// The reader of the exchange's wire texts over any reply: a text comes
// only from a whole reply, is never longer than it, and is written back as
// the same bytes up to its first zero.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kits/companion/jobs/exchange_text.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024 * 1024) return 0;
  const std::u16string text = kelo::controller::DecodeExchangeText(data, size);
  if (text.empty()) return 0;
  Require(size % 2 == 0 && 2 * text.size() + 2 <= size);
  Require(data[size - 1] == 0 && data[size - 2] == 0);
  const std::vector<char> bytes = kelo::controller::EncodeExchangeText(text);
  Require(bytes.size() == 2 * text.size() + 2);
  Require(std::memcmp(bytes.data(), data, 2 * text.size()) == 0);
  return 0;
}
