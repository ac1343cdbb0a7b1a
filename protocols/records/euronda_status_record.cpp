#include "protocols/records/euronda_status_record.h"

#include <algorithm>

namespace kelo::euronda {

void CStatusRecord::Clear() {
  m_bytes.fill(0);
  m_bytes[0] = 0xED;
  m_bytes[1] = 0xFE;
  m_bytes[2] = static_cast<BYTE>(kRecordSize);
  m_bytes[3] = static_cast<BYTE>(kRecordSize >> 8);
  m_bytes[4] = 1;
}

void CStatusRecord::SetText(TextField field, std::string_view text) {
  BYTE* at = m_bytes.data() + field.offset;
  std::fill(at, at + field.space, 0);
  size_t n = std::min<size_t>(text.size(), field.space - 1u);
  std::copy(text.begin(), text.begin() + n, at);
}

void CStatusRecord::Finish(ULONGLONG hundredths) {
  for (int i = 0; i < 8; ++i) m_bytes[kUptimeOffset + i] = static_cast<BYTE>(hundredths >> (8 * i));
  BYTE sum = 0;
  for (WORD i = 0; i < kSumOffset; ++i) sum = static_cast<BYTE>(sum + m_bytes[i]);
  m_bytes[kSumOffset] = sum;
}

}  // namespace kelo::euronda
