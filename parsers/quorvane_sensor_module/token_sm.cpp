/*
 * Turns one line of the stream into a token: RecogniseSm picks the type by keyword, and the data
 * token's constructor reads samples and line state from the trimmed text.
 */
#include "parsers/quorvane_sensor_module/token_sm.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "parsers/stream/line_text.h"

namespace kelo::parsers::sm {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr std::size_t kStateField = 8;

struct SampleField {
  std::size_t index;
  const char* sensor;
};
// Field 0 is the keyword, so "<KELO> 650 640 1010" gives Sensor01 650, Sensor03 640 and Sensor02
// 1010.
constexpr SampleField kSampleFields[] = {{1, kSmSensor01}, {2, kSmSensor03}, {3, kSmSensor02}};

}  // namespace

CTokenSmData::CTokenSmData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length));
  SetText(line);
  for (const SampleField& field : kSampleFields) {
    // A field the line lacks adds no sample.
    if (auto text = FieldAt(line, ' ', field.index)) SetIntegerSample(MutableSamples(), field.sensor, *text);
  }
  const std::string state = TrimmedText(FieldAt(line, ' ', kStateField).value_or(std::string()));
  char* end = nullptr;
  const long code = std::strtol(state.c_str(), &end, 10);
  // The whole field must be the number: "1x" stops the conversion at the x and does not count as
  // running.
  running_ = !state.empty() && *end == '\0' && code == 1;
}

CTokenPtr RecogniseSm(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::optional<SensorModuleLine> line = FindSensorModuleLine(std::string_view(data, length));
  if (!line) return {};
  if (line->is_data) return MakeManagedAs<CToken, CTokenSmData>(data, length);
  return MakeManagedAs<CToken, CTokenSensorModuleInfo>(data, length, line->information);
}

}  // namespace kelo::parsers::sm
