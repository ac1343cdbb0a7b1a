#include "protocols/webeco/webeco_telegram.h"

#include "protocols/webeco/crc16_ccitt.h"

namespace kelo::webeco {

bool CTelegram::BuildRequest(CBuffer& target) const {
  if (GetRequestSize() == 0) return false;
  CBuffer request;
  request.AppendByte(m_stationAddress);
  request.AppendByte(m_functionCode);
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
  if (m_addresses.size() < m_maxAddresses) m_addresses.insert(address);
}

ULONG CTelegramRead::GetRequestDataSize() const {
  return m_addresses.empty() ? 0 : static_cast<ULONG>(2 * m_addresses.size() + 1);
}

ULONG CTelegramRead::WriteRequestData(CBuffer& target) const {
  if (m_addresses.empty()) return 0;
  target.AppendByte(static_cast<BYTE>(m_addresses.size() - 1));
  for (WORD address : m_addresses) {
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
