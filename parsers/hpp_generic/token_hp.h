// The tokens of the H+P steriliser stream: status lines ("Port", the
// controller's status word in hexadecimal), measurement lines ("ADC", raw
// readings in hexadecimal), lines of the sensor module in the chamber
// ("<KELO>" readings and "<INFO>" identity lines), and any other line, which
// the device is answered "S" for. Each token parses its unit (one line with
// its line feed) in its constructor and consumes it.
//
// A status or measurement line that cannot be read whole (a field missing,
// a value that is no hexadecimal number) is not valid: no state acts on it,
// so that no half-read status ends a cycle and no half sample is stored.
#pragma once

#include <optional>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hpp {

enum HpTokenKind : int { kHpRubbish = 0, kHpInfo = 1, kHpData = 2, kHpKelo = 3 };

// What a sensor-module line carries.
enum class HpKelo : int { kValues = 1, kSerialNumber = 2, kLastCalibration = 3, kVersion = 4 };

// The device states a status word shows (the stage codes of the record).
inline constexpr ULONG kHpEndOfCycle = 0;
inline constexpr ULONG kHpStart = 3;
inline constexpr ULONG kHpHeating = 5;
inline constexpr ULONG kHpSterilising = 6;
inline constexpr ULONG kHpCooling = 7;
inline constexpr ULONG kHpPressureBalance = 8;
inline constexpr ULONG kHpReconnaissance = 9;

// The stage code of a status word: bit 0 says a program runs, bits 1 to 4
// which phase (none: start, one of heating, sterilising, cooling).
ULONG StageOfStatusWord(ULONG word);

class CTokenHpInfo : public CTokenStream {
 public:
  CTokenHpInfo(const char* data, unsigned length);
  int GetKind() const override { return kHpInfo; }
  bool IsValid() const override { return stage_.has_value(); }
  ULONG GetStage() const { return stage_.value_or(kHpEndOfCycle); }

 private:
  std::optional<ULONG> stage_;
};

class CTokenHpData : public CTokenStream {
 public:
  CTokenHpData(const char* data, unsigned length);
  int GetKind() const override { return kHpData; }
  bool IsValid() const override { return readable_; }

 private:
  bool readable_ = false;
};

class CTokenHpKelo : public CTokenStream {
 public:
  CTokenHpKelo(const char* data, unsigned length, HpKelo what);
  int GetKind() const override { return kHpKelo; }
  HpKelo GetWhat() const { return what_; }
  // The serial number's text; the calibration date when one was given.
  const std::string& GetSerialNumber() const { return serial_number_; }
  const std::optional<COleDateTime>& GetLastCalibration() const { return last_calibration_; }

 private:
  HpKelo what_;
  std::string serial_number_;
  std::optional<COleDateTime> last_calibration_;
};

// A line no key matches; the device is answered "S" for it.
class CTokenHpRubbish : public CTokenStreamRubbish {
 public:
  CTokenHpRubbish(const char* data, unsigned length) : CTokenStreamRubbish(data, length) {}
  bool GetReply(VARIANT* out) override;
};

// The key table, tried in order anywhere in the unit with case ignored;
// none when no key is found.
CTokenPtr RecogniseHp(const char* data, unsigned length);

}  // namespace kelo::parsers::hpp
