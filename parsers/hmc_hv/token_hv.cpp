/*
 * Parses a line of the HV stream: the keyword search picks the token type, and a data token reads
 * its sample and status from fixed, blank-separated fields.
 */
#include "parsers/hmc_hv/token_hv.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "parsers/hmc_hv/hmc_hv_family.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hmc {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// Fields count from 0, the keyword being field 0. In "<KELO> 1215 0 0 0 0 0 0 1" field 1 is the
// sample 1215 and field 8 the status 1.
constexpr std::size_t kSampleField = 1;
constexpr std::size_t kStatusField = 8;

}  // namespace

CTokenHvData::CTokenHvData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length));
  SetText(line);
  // A line too short for a sample adds none, but its status is still evaluated.
  if (auto sample = FieldAt(line, ' ', kSampleField)) SetIntegerSample(MutableSamples(), kHvSensor01, *sample);
  // Any status but 1, a missing or unreadable one included, ends the
  // program; it says nothing of how the program went.
  const std::string status = TrimmedText(FieldAt(line, ' ', kStatusField).value_or(std::string()));
  char* end = nullptr;
  const long code = std::strtol(status.c_str(), &end, 10);
  // The number must fill the whole field: "1.0" stops at the point and so keeps the default
  // kEnded.
  if (!status.empty() && *end == '\0' && code == 1) status_ = HvStatus::kRunning;
}

// An empty result means no keyword was found; CParseDataHv::MakeToken then makes the rubbish
// token.
CTokenPtr RecogniseHv(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::optional<SensorModuleLine> line = FindSensorModuleLine(std::string_view(data, length));
  if (!line) return {};
  if (line->is_data) return MakeManagedAs<CToken, CTokenHvData>(data, length);
  return MakeManagedAs<CToken, CTokenSensorModuleInfo>(data, length, line->information);
}

}  // namespace kelo::parsers::hmc
