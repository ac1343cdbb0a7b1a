// The family of the files a Melag network box delivers through a folder or
// file transport, one record per cycle: its sensors and the meaning of the
// box's model word (device information 15), which decides how its lines
// are read.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/melag_netbox/states_melag_netbox.h"
#include "parsers/melag_netbox/token_melag_netbox.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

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

struct NetBoxFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMelagNetBox, IID_IParserMelagNetBox, u"Quorvane"};
  using States = CStatesMelag;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }

  // Each line is read as the device's model word says; without one (no
  // device described yet), as the plain box's.
  static CTokenPtr RecogniseWithModel(const CComParser* parser, const char* data, unsigned length) {
    const LONG model_word = parser != nullptr ? parser->GetModelVariant() : 0;
    return Recognise(data, length, model_word < 0 ? 0 : model_word);
  }
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser* parser) {
    return kelo::corelib::MakeManaged<melag_stream::CParseDataMelag>(parser, melag_stream::MelagCharSet::kFileText,
                                                      RecogniseWithModel);
  }
};

}  // namespace kelo::parsers::melag_netbox
