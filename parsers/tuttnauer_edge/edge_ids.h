// Identities of the Tuttnauer Edge parser module: its class, interface and
// type library, and the ids of the four sensors it reports.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_interfaces.h"

inline constexpr CLSID CLSID_ComParserTuttnauerEdge = {
    0x52A48984, 0x610F, 0x4EB6, {0xAB, 0x5D, 0xB7, 0x0A, 0xCE, 0x13, 0xF4, 0xBC}};
inline constexpr GUID LIBID_ParserTuttnauerEdge = {
    0x71A35555, 0x143E, 0x4C79, {0xA6, 0x89, 0x64, 0xC2, 0x97, 0x6C, 0x5F, 0xC9}};

struct IParserTue : IParser {
  KELO_IID(0xB01F6CE3, 0xD193, 0x4E0B, 0xA5, 0x8B, 0xF8, 0x0A, 0x3E, 0x06, 0x7B, 0xF0);
  using Base = IParser;
};

namespace kelo::parsers::edge {

inline constexpr const char* kClsidText = "{52A48984-610F-4EB6-AB5D-B70ACE13F4BC}";
inline constexpr const char* kProgId = "Quorvane.Kelo.Parser.Tuttnauer.Edge.1";
inline constexpr const char* kCurrentProgId = "Quorvane.Kelo.Parser.Tuttnauer.Edge";
inline constexpr const char* kDescription = "Quorvane Kelo Parser Tuttnauer Edge Class";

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
