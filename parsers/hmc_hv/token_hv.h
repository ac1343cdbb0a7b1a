// The tokens of the HMC HV stream: the sensor module's information lines
// (serial number, cycle counter, last calibration, version) and data lines
// ("<KELO>" and one sample a second with a status). Each parses its unit
// (one line with its line feed) in its constructor and consumes it.
#pragma once

#include "parsers/stream/token_sensor_module_info.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hmc {

enum HvTokenKind : int { kHvRubbish = 0, kHvInformation = stream::CTokenSensorModuleInfo::kKind, kHvData = 2 };

// A data line's status: its program runs (the device's 1), or it has ended.
enum class HvStatus { kRunning, kEnded };

class CTokenHvData : public CTokenStream {
 public:
  CTokenHvData(const char* data, unsigned length);
  int GetKind() const override { return kHvData; }
  HvStatus GetStatus() const { return status_; }

 private:
  HvStatus status_ = HvStatus::kEnded;
};

// The keyword table, tried in order anywhere in the unit with case ignored;
// none when no keyword is found.
CTokenPtr RecogniseHv(const char* data, unsigned length);

}  // namespace kelo::parsers::hmc
