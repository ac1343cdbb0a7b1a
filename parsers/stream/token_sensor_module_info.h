// The lines of the sensor module that the devices carrying it send as they
// are: its information lines (serial number, cycle count, last calibration,
// version) and the "<KELO>" data lines, whose fields each family reads
// itself.
//
// CTokenSensorModuleInfo parses an information line (one unit with its
// line feed) in its constructor and consumes it: the serial number and the
// cycle count as text, the last calibration, a count of days since
// 1 January 2000, as a date when it is one (not for 0, a text that is no
// number, or a date beyond the calendar). Each is keyed by its information.
#pragma once

#include <optional>
#include <string_view>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::stream {

// An information line's kind, also the key of its value.
enum SensorModuleInformation : int {
  kModuleSerialNumber = 1,
  kModuleCycleCount = 2,
  kModuleLastCalibration = 3,
  kModuleVersion = 4,
};

// What the keyword table found in a unit: a data line, or an information
// line of the kind.
struct SensorModuleLine {
  bool is_data = false;
  SensorModuleInformation information = kModuleVersion;
};

// The keyword table, tried in order anywhere in the unit with case
// ignored; none when no keyword is found.
std::optional<SensorModuleLine> FindSensorModuleLine(std::string_view unit);

class CTokenSensorModuleInfo : public CTokenStream {
 public:
  // The kind the families give their information lines.
  static constexpr int kKind = 1;

  CTokenSensorModuleInfo(const char* data, unsigned length, SensorModuleInformation information);
  int GetKind() const override { return kKind; }
  SensorModuleInformation GetInformation() const { return information_; }

 private:
  SensorModuleInformation information_;
};

}  // namespace kelo::parsers::stream
