// Identities of the Melag Premium parser: its interface, its sensors and
// the two printouts its model word (device information 15) selects.
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/stream/stream_record_layout.h"

struct IParserMelagPremium : IParser {
  KELO_IID(0x3227EA40, 0x0D80, 0x4D5B, 0x83, 0x0F, 0x69, 0xAD, 0x57, 0xDB, 0xAD, 0x3A);
  using Base = IParser;
};

namespace kelo::parsers::melag_premium {

inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{4500C5CB-63F1-4298-8404-3B8C99F1E369}"},
    {"Sensor02", "{4500C5CC-63F1-4298-8404-3B8C99F1E369}"},
};

enum Printout : LONG {
  kPrintoutStandard = 0,
  kPrintoutTherm = 1,  // other info codes, data lines with two time columns
};

}  // namespace kelo::parsers::melag_premium
