#include "protocols/records/biotool_record.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/records/biotool_frame.h"

namespace kelo::biotool {

using kelo::corelib::CComSafeArrayExt;

bool BuildRecord(VARIANT* result, BYTE kind, ULONGLONG hundredths, std::span<const BYTE> frame) {
  if (result == nullptr || frame.size() > kMaxFrameLength) return false;
  ULONG total = static_cast<ULONG>(frame.size()) + kRecordHeadLength;
  BYTE head[kRecordHeadLength] = {0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1};
  for (int i = 0; i < 8; ++i) head[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
  head[13] = kind;
  return CComSafeArrayExt::FromBytes(result, head, kRecordHeadLength, frame.data(), static_cast<ULONG>(frame.size()),
                                     nullptr, 0);
}

}  // namespace kelo::biotool
