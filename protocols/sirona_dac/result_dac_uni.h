// CResultDacUni: what the universal dialogue knows about the unit, kept
// under the keys below from one polling cycle to the next, so that every
// record shows the latest known values. Key 15 says which record is due.
#pragma once

#include "platform/corelib/system/uptime.h"
#include "protocols/ng/result_ng.h"

namespace kelo::sirona_dac {

enum eDacUniKey : DWORD {
  kDacKeyVersion = 0,         // unsigned 32: b1 × 65536 + b2 × 256 + b3
  kDacKeySerial = 1,          // unsigned 32: b1 + b2 × 256 + b3 × 65536
  kDacKeyPressureType = 2,    // byte: bits 1 and 2 select the pressure formula
  kDacKeyHasCounters = 3,     // flag
  kDacKeyHasCycleData = 4,    // flag: valid cycle data and a printout
  kDacKeyRunning = 5,         // flag: a cycle is running
  kDacKeyStateByte = 7,       // byte
  kDacKeyProgram = 8,         // byte: program of the cycle, or kProgramMark*
  kDacKeyPressure = 9,        // unsigned 16: pressure × 100
  kDacKeyTemperature = 10,    // unsigned 16: temperature × 10
  kDacKeyCounter121 = 11,     // unsigned 32
  kDacKeyCounter134 = 12,     // unsigned 32
  kDacKeyCounterPrion = 13,   // unsigned 32
  kDacKeyPrintout = 14,       // the printout bytes as received
  kDacKeyDeliver = 15,        // byte: eDacDeliver
};

enum eDacDeliver : BYTE {
  kDeliverNothing = 0,
  kDeliverProcessData = 1,
  kDeliverPrintout = 2,
};

// Program marks when the unit gave no program byte: a cycle ended with
// state 3, a run seen by the start check.
inline constexpr BYTE kProgramMarkEnded = 200;
inline constexpr BYTE kProgramMarkStarted = 201;

// Typed access to the keys; an absent key reads as the fallback.
DWORD GetDacValue(const kelo::protocols::CDataNg* data, DWORD key, DWORD fallback = 0);
void SetDacValue(kelo::protocols::CDataNg* data, DWORD key, DWORD value);
bool GetDacFlag(const kelo::protocols::CDataNg* data, DWORD key);
void SetDacFlag(kelo::protocols::CDataNg* data, DWORD key, bool value);

class CResultDacUni : public kelo::protocols::CResultNgSimple {
 public:
  bool IsValid() override;
  // The due record (process data or printout); key 15 then returns to 0.
  bool GetResult(VARIANT* target) override;

 private:
  bool WriteProcessData(VARIANT* target);
  bool WritePrintout(VARIANT* target);

  kelo::corelib::CUptime clock_;
};

}  // namespace kelo::sirona_dac
