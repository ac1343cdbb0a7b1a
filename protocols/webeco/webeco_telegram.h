// The read telegrams of the Webeco register poll. A request is the station
// address, the function code, the number of addresses less one and the
// addresses (high byte first), closed by a CRC-16/XMODEM (high byte first).
// An answer is the data and its CRC-16/XMODEM.
#pragma once

#include <set>

#include "platform/corelib/system/managed_object.h"
#include "protocols/framework/buffer.h"

namespace kelo::webeco {

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  CTelegram(BYTE station_address, BYTE function_code)
      : station_address_(station_address), function_code_(function_code) {}

  virtual ULONG GetRequestDataSize() const = 0;
  virtual ULONG GetAnswerDataSize() const = 0;
  virtual ULONG WriteRequestData(kelo::protocols::CBuffer& target) const = 0;

  // Both 0 when the telegram has no data.
  ULONG GetRequestSize() const { return GetRequestDataSize() == 0 ? 0 : GetRequestDataSize() + 4; }
  ULONG GetAnswerSize() const { return GetAnswerDataSize() == 0 ? 0 : GetAnswerDataSize() + 2; }
  // False when the telegram has nothing to ask.
  bool BuildRequest(kelo::protocols::CBuffer& target) const;
  // True for exactly one answer of this telegram with a good CRC.
  bool IsAnswerValid(const BYTE* answer, ULONG size) const;

  BYTE GetFunctionCode() const { return function_code_; }

 private:
  BYTE station_address_;
  BYTE function_code_;
};

class CTelegramRead : public CTelegram {
 public:
  CTelegramRead(BYTE station_address, BYTE function_code, size_t max_addresses)
      : CTelegram(station_address, function_code), max_addresses_(max_addresses) {}

  // Addresses beyond the telegram's maximum are ignored.
  void AddAddress(WORD address);
  size_t GetAddressCount() const { return addresses_.size(); }

  ULONG GetRequestDataSize() const override;
  ULONG WriteRequestData(kelo::protocols::CBuffer& target) const override;

 private:
  size_t max_addresses_;
  std::set<WORD> addresses_;
};

class CTelegramReadFlags : public CTelegramRead {
 public:
  static constexpr BYTE kFunctionCode = 0x02;
  explicit CTelegramReadFlags(BYTE station_address) : CTelegramRead(station_address, kFunctionCode, 128) {}
  ULONG GetAnswerDataSize() const override;
};

class CTelegramReadRegisters : public CTelegramRead {
 public:
  static constexpr BYTE kFunctionCode = 0x06;
  explicit CTelegramReadRegisters(BYTE station_address) : CTelegramRead(station_address, kFunctionCode, 32) {}
  ULONG GetAnswerDataSize() const override;
};

}  // namespace kelo::webeco
