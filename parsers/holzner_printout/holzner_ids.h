// Identities of the Holzner printout parser: its interface and its sensors.
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/stream/stream_record_layout.h"

// A COM interface identifier stands for one fixed contract, so a change to the interface's methods
// calls for a new identifier.
struct IParserHolznerGeneric : IParser {
  KELO_IID(0x9511D21F, 0x9CD2, 0x44FF, 0x95, 0xDA, 0x95, 0x00, 0xDB, 0x8A, 0x70, 0x54);
  using Base = IParser;
};

namespace kelo::parsers::holzner {

// The five identifiers differ only in the last digit of their first group, 0 for Sensor01 up to 4
// for Sensor05.
inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{15371F60-9450-4778-8569-07841468BDD0}"}, {"Sensor02", "{15371F61-9450-4778-8569-07841468BDD0}"},
    {"Sensor03", "{15371F62-9450-4778-8569-07841468BDD0}"}, {"Sensor04", "{15371F63-9450-4778-8569-07841468BDD0}"},
    {"Sensor05", "{15371F64-9450-4778-8569-07841468BDD0}"},
};

}  // namespace kelo::parsers::holzner
