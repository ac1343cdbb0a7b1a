// The family of Melag sterilisers that speak the packet protocol; it polls
// the device through the host's transport.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/melag_generic/parse_data_melag.h"
#include "parsers/melag_generic/states_melag.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag {

inline constexpr const char* kSensor01 = "{05306240-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor02 = "{05306241-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor03 = "{05306242-017C-4E83-BD9E-5EBCDFB289B6}";
inline constexpr const char* kSensor04 = "{05306243-017C-4E83-BD9E-5EBCDFB289B6}";

struct MelagFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMelagGeneric, IID_IParserMelagGeneric, u"Quorvane"};
  using States = CStatesMelag;
  using ParseData = CParseDataMelag;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
};

}  // namespace kelo::parsers::melag
