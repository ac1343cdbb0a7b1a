// Identities of the Melag sealer parser: its interface, its sensors and
// the device settings it reads.
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/stream/stream_record_layout.h"

struct IParserMelagSeal : IParser {
  KELO_IID(0x3D82C242, 0x682D, 0x4CE2, 0xBA, 0xC4, 0xC1, 0x3A, 0x42, 0xC7, 0x60, 0xA1);
  using Base = IParser;
};

namespace kelo::parsers::melag_seal {

// Temperature, contact pressure and speed of a sealing.
inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{EDE3CA40-6A6C-4918-935F-96C77B3FF5C9}"},
    {"Sensor02", "{EDE3CA41-6A6C-4918-935F-96C77B3FF5C9}"},
    {"Sensor03", "{EDE3CA42-6A6C-4918-935F-96C77B3FF5C9}"},
};

// The device's miscellaneous settings, which the device module writes.
inline constexpr const char* kClassMiscSettings = "{33DCAA5E-1E83-4C25-82B3-073718D3F5F3}";
inline constexpr ULONG kPropertyLineLimit = 4;    // lines a record holds at most; 0: no limit
inline constexpr ULONG kPropertyClosingTime = 5;  // the time of day at which a record closes

}  // namespace kelo::parsers::melag_seal
