// Identities of the Melag network-box parser: its interface, its sensors
// and the meaning of the box's model word (device information 15).
#pragma once

#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "parsers/stream/stream_record_layout.h"

struct IParserMelagNetBox : IParser {
  KELO_IID(0xDC5C3607, 0x8C7B, 0x44C6, 0x8E, 0xAB, 0x9F, 0x46, 0x24, 0xA4, 0x05, 0x47);
  using Base = IParser;
};

namespace kelo::parsers::melag_netbox {

inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{C0048D40-7966-4742-BA61-A0D65FD6C313}"},
    {"Sensor02", "{C0048D41-7966-4742-BA61-A0D65FD6C313}"},
    {"Sensor03", "{C0048D42-7966-4742-BA61-A0D65FD6C313}"},
    {"Sensor04", "{C0048D43-7966-4742-BA61-A0D65FD6C313}"},
};

// The model word: its low byte names the box, bits above it are options.
enum ModelByte : LONG {
  kModelTwoSensors = 1,  // data lines carry two sensors and no stage
  kModelLongCycles = 2,  // a cycle may be silent for a day
  kModelOneCycle = 3,    // every file belongs to the running cycle
};
inline constexpr LONG kModelUtf8Text = 0x100;        // kept texts arrive in UTF-8
inline constexpr LONG kModelTextByExtension = 0x200;  // the extension decides which texts are kept
inline constexpr LONG kModelLongCyclesBit = 0x400;

inline LONG ModelByteOf(LONG word) { return word & 0xFF; }

}  // namespace kelo::parsers::melag_netbox
