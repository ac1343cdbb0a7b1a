#include "protocols/webeco/webeco_telegram.h"

#include "protocols/webeco/crc16_ccitt.h"

namespace kelo::webeco {

using kelo::protocols::CBuffer;

bool CTelegram::BuildRequest(CBuffer& target) const {
  if (GetRequestSize() == 0) return false;
  CBuffer request;
  request.AppendByte(station_address_);
  request.AppendByte(function_code_);
  WriteRequestData(request);
  WORD crc = CCrc16Ccitt::Compute(request.GetData(), request.GetLength());
  request.AppendByte(static_cast<BYTE>(crc >> 8));
  request.AppendByte(static_cast<BYTE>(crc));
  return target.AppendFrom(request);
}

bool CTelegram::IsAnswerValid(const BYTE* answer, ULONG size) const {
  ULONG data = GetAnswerDataSize();
  if (answer == nullptr || data == 0 || size != data + 2) return false;
  WORD crc = CCrc16Ccitt::Compute(answer, data);
  return answer[data] == static_cast<BYTE>(crc >> 8) && answer[data + 1] == static_cast<BYTE>(crc);
}

void CTelegramRead::AddAddress(WORD address) {
  if (addresses_.size() < max_addresses_) addresses_.insert(address);
}

ULONG CTelegramRead::GetRequestDataSize() const {
  return addresses_.empty() ? 0 : static_cast<ULONG>(2 * addresses_.size() + 1);
}

ULONG CTelegramRead::WriteRequestData(CBuffer& target) const {
  if (addresses_.empty()) return 0;
  target.AppendByte(static_cast<BYTE>(addresses_.size() - 1));
  for (WORD address : addresses_) {
    target.AppendByte(static_cast<BYTE>(address >> 8));
    target.AppendByte(static_cast<BYTE>(address));
  }
  return GetRequestDataSize();
}

ULONG CTelegramReadFlags::GetAnswerDataSize() const {
  return GetAddressCount() == 0 ? 0 : static_cast<ULONG>(GetAddressCount() / 8 + 1);
}

ULONG CTelegramReadRegisters::GetAnswerDataSize() const { return static_cast<ULONG>(4 * GetAddressCount()); }

}  // namespace kelo::webeco
