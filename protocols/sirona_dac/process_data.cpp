#include "protocols/sirona_dac/process_data.h"

#include <algorithm>

namespace kelo::sirona_dac {

void CProcessData::Clear() { std::fill(std::begin(image_), std::end(image_), BYTE{0}); }

bool CProcessData2000::Write(VARIANT* result, ULONGLONG stamp) {
  if (result == nullptr) return false;
  dac_record::SealProcessData(image_, dac_record::kVariant2000, stamp);
  return dac_record::WriteProcessData(result, image_);
}

bool CProcessDataMessage::Write(VARIANT* result, ULONGLONG stamp) {
  return dac_record::WriteRun(result, dac_record::kTypeMessage, stamp, start_, length_);
}

}  // namespace kelo::sirona_dac
