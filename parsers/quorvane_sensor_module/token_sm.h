// The tokens of the sensor module's line stream: information lines (serial
// number, cycle count, last calibration, version) and data lines ("<KELO>",
// one sample of up to three sensors and the line state). Each parses its
// unit (one line with its line feed) in its constructor and consumes it.
#pragma once

#include "parsers/stream/token_sensor_module_info.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::sm {

enum SmTokenKind : int { kSmRubbish = 0, kSmInformation = stream::CTokenSensorModuleInfo::kKind, kSmData = 2 };

// The sensor module's sensors: the chamber temperature that the plateau
// follows, then the two others in the order of their fields.
inline constexpr const char* kSmSensor01 = "{A1880C35-997F-447F-B2F7-2E5E5D409DA7}";
inline constexpr const char* kSmSensor03 = "{D9D5F352-6011-4786-B8F6-7E92F11F86FA}";
inline constexpr const char* kSmSensor02 = "{156AB1A7-EBD5-40CE-850D-87752C85BEB5}";

class CTokenSmData : public CTokenStream {
 public:
  CTokenSmData(const char* data, unsigned length);
  int GetKind() const override { return kSmData; }
  // Line state 1: the cycle runs; any other, a missing one included, ends it.
  bool IsRunning() const { return running_; }

 private:
  bool running_ = false;
};

// The keyword table, tried in order anywhere in the unit with case ignored;
// none when no keyword is found.
CTokenPtr RecogniseSm(const char* data, unsigned length);

}  // namespace kelo::parsers::sm
