// Identities of the Ulrich printout parser: its interface, its class id as
// text and the process-data property its patient lines fill (the class's
// identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserUlrichRegEx : IParser {
  KELO_IID(0xC17629A2, 0x9C31, 0x4B3A, 0xB8, 0x59, 0xAB, 0x40, 0xD9, 0x11, 0x05, 0x82);
  using Base = IParser;
};

namespace kelo::parsers::ulrich {

inline constexpr const char* kClsidText = kGuidText<CLSID_ComParserUlrichRegEx>.text;

// The patient identification: a property of the record's process data,
// named by the module's text kPatientName.
inline constexpr const char16_t* kProcessDataClass = u"{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr ULONG kPatientProperty = 4096;
inline constexpr UINT kPatientName = 5000;

}  // namespace kelo::parsers::ulrich
