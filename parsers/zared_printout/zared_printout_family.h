// The family of the packet stream that Zared washer-disinfectors send on
// their printer interface.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/zared_printout/parse_data_zared.h"
#include "parsers/zared_printout/states_zared.h"

namespace kelo::parsers::zared {

inline constexpr const char* kSensor01 = "{F2FC1C51-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor02 = "{F2FC1C52-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor03 = "{F2FC1C53-FA34-4453-89DE-7322DE42FED4}";
inline constexpr const char* kSensor04 = "{F2FC1C54-FA34-4453-89DE-7322DE42FED4}";
// The A0 value, switched off when drying begins.
inline constexpr const char* kCalculatedA0 = "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}";

struct ZaredFamily {
  static constexpr shell::ParserIdentity kRow = {kParserZaredPrfGeneric, IID_IParserZaredPrfGeneric, u"Quorvane"};
  using States = CStatesZaredPrf;
  using ParseData = CParseDataZaredPrf;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
};

}  // namespace kelo::parsers::zared
