#include "protocols/sirona_dac/process_data.h"

#include <algorithm>

void CProcessData::Clear() { std::fill(std::begin(m_image), std::end(m_image), BYTE{0}); }

bool CProcessData2000::Write(VARIANT* result, ULONGLONG stamp) {
  if (result == nullptr) return false;
  dac_record::SealProcessData(m_image, dac_record::kVariant2000, stamp);
  return dac_record::WriteProcessData(result, m_image);
}

bool CProcessDataMessage::Write(VARIANT* result, ULONGLONG stamp) {
  return dac_record::WriteRun(result, dac_record::kTypeMessage, stamp, m_start, m_length);
}
