// Identities of the Johnson & Johnson NX100 parser: its interface, its class
// id as text and its sensors (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserJnjNx100 : IParser {
  KELO_IID(0x92E892A5, 0x3237, 0x41F5, 0xB0, 0x17, 0xB8, 0xA5, 0xCC, 0xE6, 0xFF, 0xA0);
  using Base = IParser;
};

namespace kelo::parsers::nx100 {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserJnjNx100>.text;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{BABD4B90-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor02", "{BABD4B91-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor03", "{BABD4B92-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor04", "{BABD4B93-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor05", "{BABD4B94-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor06", "{BABD4B95-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor07", "{BABD4B96-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor08", "{BABD4B97-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor09", "{BABD4B98-D79B-4CF6-878E-B4D2DDE21A4E}"}, {"Sensor10", "{BABD4B99-D79B-4CF6-878E-B4D2DDE21A4E}"},
    {"Sensor11", "{BABD4B9A-D79B-4CF6-878E-B4D2DDE21A4E}"},
};

// Where a sample line holds each sensor's value: value = (column + offset) x factor.
struct SampleColumn {
  const char* sensor;
  std::size_t column;
  double factor;
  double offset;
};

inline constexpr SampleColumn kSampleColumns[] = {
    {kSensors[0].identifier, 2, 100.0, 0.0},   {kSensors[1].identifier, 3, 100.0, 0.0},
    {kSensors[2].identifier, 4, 100.0, 0.0},   {kSensors[3].identifier, 5, 100.0, 0.0},
    {kSensors[4].identifier, 6, 100.0, 0.0},   {kSensors[5].identifier, 7, 100.0, 0.0},
    {kSensors[6].identifier, 8, 100.0, 0.0},   {kSensors[7].identifier, 9, 1000.0, 1.0},
    {kSensors[8].identifier, 10, 1000.0, 1.0}, {kSensors[9].identifier, 11, 1000.0, 1.0},
    {kSensors[10].identifier, 12, 100.0, 0.0},
};

}  // namespace kelo::parsers::nx100
