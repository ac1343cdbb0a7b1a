// Identities of the CertoClav Steri24 parser: its interface, its class id
// as text, its input kinds and its two sensors (the class's identity is in
// the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/regex_module/regex_module_config.h"

struct IParserCertoClavSteri24 : IParser {
  KELO_IID(0x04D830DE, 0x6B8F, 0x46DB, 0x82, 0xCD, 0x87, 0xA4, 0x5A, 0x6A, 0x4A, 0x7A);
  using Base = IParser;
};

namespace kelo::parsers::certoclav {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserCertoClavSteri24>.text;

// The device subtype the device module chooses: the printer's output;
// anything else is report lines.
inline constexpr int kSubtypePrinter = 1;

inline constexpr kelo::parsers::regex::RegexSensor kSensors[] = {
    {"Sensor01", "{066C5E80-AE41-4E8D-9C80-488FB26C3E9B}"},
    {"Sensor02", "{066C5E81-AE41-4E8D-9C80-488FB26C3E9B}"},
};

}  // namespace kelo::parsers::certoclav
