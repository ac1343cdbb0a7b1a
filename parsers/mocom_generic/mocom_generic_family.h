// The family of Mocom sterilisers (Millenium and Futura) that send status
// frames in hexadecimal text once asked with "SY"; the parser asks again
// every second while it hears nothing.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/mocom_generic/parse_data_mc.h"
#include "parsers/mocom_generic/states_mc.h"
#include "parsers/mocom_generic/token_mc.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::mocom {

inline constexpr const char* kSensor01 = "{7F293A13-28A3-4D02-8713-1C6BE898E321}";
inline constexpr const char* kSensor02 = "{7F293A14-28A3-4D02-8713-1C6BE898E321}";
inline constexpr const char* kSensor03 = "{7F293A15-28A3-4D02-8713-1C6BE898E321}";
inline constexpr const char* kSensor04 = "{7F293A16-28A3-4D02-8713-1C6BE898E321}";
inline constexpr const char* kSensor05 = "{7F293A17-28A3-4D02-8713-1C6BE898E321}";

struct MocomGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMocomGeneric, IID_IParserMcGeneric, u"Quorvane"};
  using States = CStatesMc;
  using ParseData = CParseDataMc;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only a frame's beginning waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kFrameLength - 1;
};

}  // namespace kelo::parsers::mocom
