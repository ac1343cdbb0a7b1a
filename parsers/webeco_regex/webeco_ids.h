// Identities of the Webeco printout parser: its interface and its module's
// own texts (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/module_resources.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserWebecoRegEx : IParser {
  KELO_IID(0x72228B01, 0xC330, 0x4FDD, 0x8C, 0xE0, 0x0C, 0xE7, 0x16, 0xD3, 0x4B, 0x4C);
  using Base = IParser;
};

namespace kelo::parsers::webeco {

inline constexpr kelo::com::StringEntry kOwnTexts[] = {{5000, u"PID"}};

}  // namespace kelo::parsers::webeco
