// Identities of the KSG printout parser: its interface (the class's
// identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserKsgRegEx : IParser {
  KELO_IID(0x02BBD9E4, 0xBE73, 0x4468, 0x82, 0x0A, 0x04, 0x3A, 0x99, 0x14, 0x54, 0x64);
  using Base = IParser;
};
