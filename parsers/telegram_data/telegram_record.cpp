/*
 * Rebuilds the little-endian up-time by shifting in bytes 13 down to 6, highest first.
 */
#include "parsers/telegram_data/telegram_record.h"

namespace kelo::parsers {

std::uint64_t CTelegramRecord::UpTime() const {
  if (!HasUpTime()) return 0;
  std::uint64_t value = 0;
  for (unsigned i = kUpTimeHeadSize; i > kPlainHeadSize; --i) value = (value << 8) | bytes_[i - 1];
  return value;
}

}  // namespace kelo::parsers
