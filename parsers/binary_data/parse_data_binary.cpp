#include "parsers/binary_data/parse_data_binary.h"

#include <string>

bool CParseDataBinary::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr || count == 0) return true;
  bytes_.insert(bytes_.end(), bytes, bytes + count);
  if (bytes_.size() > bound_) {
    const std::size_t dropped = bytes_.size() - bound_;
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(dropped));
    if (log_ != nullptr) {
      log_->ReportOnce(kelo::parsers::ParserLimit::kBufferedBytes,
                       "binary input without a packet: " + std::to_string(dropped) + " oldest bytes dropped");
    }
  }
  return true;
}

bool CParseDataBinary::Consume(unsigned count) {
  if (count >= bytes_.size()) {
    bytes_.clear();
  } else {
    bytes_.erase(bytes_.begin(), bytes_.begin() + count);
  }
  return true;
}

bool CParseDataBinary::Clear() {
  std::vector<BYTE>().swap(bytes_);
  return true;
}
