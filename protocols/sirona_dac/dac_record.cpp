#include "protocols/sirona_dac/dac_record.h"

#include <algorithm>
#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "protocols/ng/result_ng.h"

namespace kelo::sirona_dac {

using kelo::protocols::TraceRecord;
using kelo::corelib::CComSafeArrayExt;

namespace dac_record {

namespace {

void PutHead(BYTE* head, WORD total, RecordType type, ULONGLONG stamp) {
  head[0] = static_cast<BYTE>(TraceRecord::kMagic);
  head[1] = static_cast<BYTE>(TraceRecord::kMagic >> 8);
  head[2] = static_cast<BYTE>(total);
  head[3] = static_cast<BYTE>(total >> 8);
  head[4] = type;
  for (int i = 0; i < 8; ++i) head[5 + i] = static_cast<BYTE>(stamp >> (8 * i));
}

bool WriteBytes(VARIANT* target, const BYTE* bytes, ULONG length) {
  if (target == nullptr) return false;
  VariantClear(target);
  return CComSafeArrayExt::FromBytes(target, bytes, length);
}

}  // namespace

void PutBigEndian16(BYTE* image, ULONG offset, WORD value) {
  image[offset] = static_cast<BYTE>(value >> 8);
  image[offset + 1] = static_cast<BYTE>(value);
}

void PutCycleCount(BYTE* image, DWORD count) {
  image[kOffsetCycleCount] = static_cast<BYTE>(count % 100);
  image[kOffsetCycleCount + 1] = static_cast<BYTE>((count % 10000) / 100);
  image[kOffsetCycleCount + 2] = static_cast<BYTE>(count / 10000);
}

void SealProcessData(BYTE* image, ProcessDataVariant variant, ULONGLONG stamp) {
  PutHead(image, kProcessDataLength, kTypeProcessData, stamp);
  image[kOffsetVariant] = variant;
  BYTE sum = 0;
  for (ULONG i = 0; i < kOffsetCheck; ++i) sum = static_cast<BYTE>(sum + image[i]);
  image[kOffsetCheck] = sum;
}

bool WriteProcessData(VARIANT* target, const BYTE* image) { return WriteBytes(target, image, kProcessDataLength); }

bool WriteRun(VARIANT* target, RecordType type, ULONGLONG stamp, const BYTE* run, ULONG length) {
  if (target == nullptr || run == nullptr || length == 0 || length > kMaxRun) return false;
  std::vector<BYTE> record(kHeadLength + length);
  PutHead(record.data(), static_cast<WORD>(record.size()), type, stamp);
  std::copy(run, run + length, record.begin() + kHeadLength);
  return WriteBytes(target, record.data(), static_cast<ULONG>(record.size()));
}

}  // namespace dac_record

}  // namespace kelo::sirona_dac
