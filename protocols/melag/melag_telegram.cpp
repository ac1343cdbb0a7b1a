#include "protocols/melag/melag_telegram.h"

#include "platform/corelib/variants/com_safe_array_ext.h"

namespace kelo::melag {

using kelo::protocols::CBuffer;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

void CCrc8::Update(std::span<const BYTE> bytes, bool reset) {
  if (reset) value_ = 0;
  for (BYTE b : bytes) Update(b);
}

bool CTelegram::BuildRequest(BYTE* target) const {
  if (target == nullptr) return false;
  target[0] = kFrameStart;
  target[1] = command_;
  WORD data = WriteRequestData(target + 2);
  if (data != GetRequestDataSize()) return false;
  CCrc8 check;
  check.Update(std::span<const BYTE>(target + 1, data + 1u), true);
  target[2 + data] = check.GetValue();
  return true;
}

bool CTelegram::MatchAnswer(const CBuffer& buffer) const {
  ULONG size = buffer.GetLength();
  const BYTE* bytes = buffer.GetData();
  if (bytes == nullptr || size <= 1 || bytes[0] != kFrameStart || bytes[1] != command_) return false;
  ULONG answer = GetAnswerSize();
  if (size < answer) return false;
  CCrc8 check;
  check.Update(std::span<const BYTE>(bytes + 1, answer - 2), true);
  return check.GetValue() == bytes[answer - 1];
}

bool CTelegram::PassOn(const CBuffer& buffer, VARIANT* result) const {
  ULONG answer = GetAnswerSize();
  if (result == nullptr || !buffer.HasAtLeast(answer)) return false;
  ULONG total = answer + kRecordHeadSize;
  const BYTE head[kRecordHeadSize] = {0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  return CComSafeArrayExt::FromBytes(result, head, kRecordHeadSize, buffer.GetData(), answer, nullptr, 0);
}

DWORD CTelegramConnect::GetVersion(const CBuffer& answer) {
  if (!answer.HasAtLeast(kVersionLowOffset + 2)) return 0;
  const BYTE* b = answer.GetData();
  DWORD high = b[kVersionHighOffset] | (b[kVersionHighOffset + 1] << 8);
  DWORD low = b[kVersionLowOffset] | (b[kVersionLowOffset + 1] << 8);
  return (high << 16) | low;
}

CManagedObjectPtr<CTelegramProtocol> CTelegramProtocol::ForVersion(DWORD version) {
  if (version < kLongAnswerVersion) return MakeManaged<CTelegramProtocol0102>();
  return MakeManaged<CTelegramProtocol0112>();
}

}  // namespace kelo::melag
