/*
 * Keeps the unread bytes as the tail of one vector behind a start mark. Append and Consume both
 * take bytes off the front through Skip, which also compacts the block.
 */
#include "parsers/binary_data/parse_data_binary.h"

#include <new>
#include <string>

namespace kelo::parsers {

bool CParseDataBinary::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr || count == 0) return true;
  try {
    bytes_.insert(bytes_.end(), bytes, bytes + count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t length = bytes_.size() - start_;
  // With a bound of 1000, 990 bytes held and 40 added, the 30 oldest go.
  if (length > bound_) {
    const std::size_t dropped = length - bound_;
    Skip(dropped);
    if (log_ != nullptr) {
      log_->ReportOnce(kelo::parsers::ParserLimit::kBufferedBytes,
                       "binary input without a packet: " + std::to_string(dropped) + " oldest bytes dropped");
    }
  }
  return true;
}

void CParseDataBinary::Skip(std::size_t count) {
  start_ += count;
  // In a block of 10, marks 1 to 4 move nothing; mark 5 shifts the last 5 bytes to the front.
  if (start_ * 2 >= bytes_.size()) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
}

bool CParseDataBinary::Consume(unsigned count) {
  if (count >= GetLength()) {
    bytes_.clear();
    start_ = 0;
  } else {
    Skip(count);
  }
  return true;
}

bool CParseDataBinary::Clear() {
  std::vector<BYTE>().swap(bytes_);
  start_ = 0;
  return true;
}

}  // namespace kelo::parsers
