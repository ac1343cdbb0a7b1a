// Identities of the Olympus endoscope washer printout parser: its
// interface (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserOlympusRegEx : IParser {
  KELO_IID(0xF87C711C, 0x0A55, 0x4023, 0x9E, 0xB1, 0xA0, 0x9D, 0x20, 0x95, 0x92, 0xF2);
  using Base = IParser;
};
