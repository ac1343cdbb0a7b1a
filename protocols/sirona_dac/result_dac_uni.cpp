#include "protocols/sirona_dac/result_dac_uni.h"

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "protocols/sirona_dac/dac_record.h"

namespace kelo::sirona_dac {

using kelo::protocols::CDataNg;
using kelo::corelib::CComSafeArrayExt;

DWORD GetDacValue(const CDataNg* data, DWORD key, DWORD fallback) {
  LONG value = 0;
  return data != nullptr && data->GetLong(key, &value) ? static_cast<DWORD>(value) : fallback;
}

void SetDacValue(CDataNg* data, DWORD key, DWORD value) { data->SetLong(key, static_cast<LONG>(value)); }

bool GetDacFlag(const CDataNg* data, DWORD key) { return GetDacValue(data, key) != 0; }

void SetDacFlag(CDataNg* data, DWORD key, bool value) { data->SetByte(key, value ? 1 : 0); }

bool CResultDacUni::IsValid() {
  // Asked on every call: read here, the up-time sees every wrap of the tick count.
  clock_.GetMilliseconds();
  return GetDacValue(GetData(), kDacKeyDeliver) != kDeliverNothing;
}

bool CResultDacUni::GetResult(VARIANT* target) {
  if (target == nullptr) return false;
  CDataNg* data = GetData();
  DWORD due = GetDacValue(data, kDacKeyDeliver);
  bool written = false;
  if (due == kDeliverProcessData) {
    written = WriteProcessData(target);
  } else if (due == kDeliverPrintout) {
    written = WritePrintout(target);
    // A printout that cannot be framed is not offered again with every call.
    data->SetByte(kDacKeyDeliver, kDeliverNothing);
  }
  if (written) data->SetByte(kDacKeyDeliver, kDeliverNothing);
  return written;
}

bool CResultDacUni::WriteProcessData(VARIANT* target) {
  using namespace dac_record;
  const CDataNg* data = GetData();
  BYTE image[kProcessDataLength] = {};
  PutBigEndian16(image, kOffsetTemperature, static_cast<WORD>(GetDacValue(data, kDacKeyTemperature)));
  PutBigEndian16(image, kOffsetPressure, static_cast<WORD>(GetDacValue(data, kDacKeyPressure)));
  PutCycleCount(image, GetDacValue(data, kDacKeyCounter121) + GetDacValue(data, kDacKeyCounter134) +
                           GetDacValue(data, kDacKeyCounterPrion));
  image[kOffsetProgram] = static_cast<BYTE>(GetDacValue(data, kDacKeyProgram));
  DWORD serial = GetDacValue(data, kDacKeySerial);
  for (int i = 0; i < 3; ++i) image[kOffsetSerial + i] = static_cast<BYTE>(serial >> (8 * i));
  image[kOffsetState] = GetDacFlag(data, kDacKeyRunning) ? 0x20 : 0;
  SealProcessData(image, kVariantUniversal, clock_.GetHundredths());
  return dac_record::WriteProcessData(target, image);
}

bool CResultDacUni::WritePrintout(VARIANT* target) {
  CComVariant text;
  if (!GetData()->GetVariant(kDacKeyPrintout, &text)) return false;
  ULONG length = CComSafeArrayExt::GetByteCount(text);
  void* bytes = nullptr;
  if (length == 0 || FAILED(SafeArrayAccessData(text.parray, &bytes))) return false;
  bool written = dac_record::WriteRun(target, dac_record::kTypePrintout, clock_.GetHundredths(),
                                      static_cast<const BYTE*>(bytes), length);
  SafeArrayUnaccessData(text.parray);
  return written;
}

}  // namespace kelo::sirona_dac
