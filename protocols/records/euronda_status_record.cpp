#include "protocols/records/euronda_status_record.h"

#include <algorithm>

namespace kelo::euronda {

void CStatusRecord::Clear() {
  bytes_.fill(0);
  bytes_[0] = 0xED;
  bytes_[1] = 0xFE;
  bytes_[2] = static_cast<BYTE>(kRecordSize);
  bytes_[3] = static_cast<BYTE>(kRecordSize >> 8);
  bytes_[4] = 1;
}

void CStatusRecord::SetText(TextField field, std::string_view text) {
  BYTE* at = bytes_.data() + field.offset;
  std::fill(at, at + field.space, 0);
  size_t n = std::min<size_t>(text.size(), field.space - 1u);
  std::copy(text.begin(), text.begin() + n, at);
}

void CStatusRecord::Finish(ULONGLONG hundredths) {
  for (int i = 0; i < 8; ++i) bytes_[kUptimeOffset + i] = static_cast<BYTE>(hundredths >> (8 * i));
  BYTE sum = 0;
  for (WORD i = 0; i < kSumOffset; ++i) sum = static_cast<BYTE>(sum + bytes_[i]);
  bytes_[kSumOffset] = sum;
}

}  // namespace kelo::euronda
