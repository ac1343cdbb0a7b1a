// Identities of the Tuttnauer Edge parser module: its interface, its class id
// as text, and the ids of the four sensors it reports (the class's identity
// is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserTue : IParser {
  KELO_IID(0xB01F6CE3, 0xD193, 0x4E0B, 0xA5, 0x8B, 0xF8, 0x0A, 0x3E, 0x06, 0x7B, 0xF0);
  using Base = IParser;
};

namespace kelo::parsers::edge {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserTuttnauerEdge>.text;

struct SensorInfo {
  const char* storageName;
  const char* key;  // the sensor's id text
};

// In registration order; Sensor01 is the chamber temperature column of the
// printout, Sensor02 to Sensor04 the first column by its unit.
inline constexpr SensorInfo kSensors[] = {
    {"Sensor01", "{996D3B00-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor02", "{996D3B01-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor03", "{996D3B02-B81E-487A-848E-C61E51BFC2B1}"},
    {"Sensor04", "{996D3B03-B81E-487A-848E-C61E51BFC2B1}"},
};

}  // namespace kelo::parsers::edge
