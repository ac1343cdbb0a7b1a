// The family of the line stream of H+P steam sterilisers, with the lines of
// the sensor module placed in their chamber.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/hpp_generic/parse_data_hp.h"
#include "parsers/hpp_generic/states_hp.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hpp {

// The controller's readings.
inline constexpr const char* kHpSensor01 = "{DCA59BBA-1683-4475-A2B9-7B5A5712FF11}";
inline constexpr const char* kHpSensor02 = "{DCA59BBB-1683-4475-A2B9-7B5A5712FF11}";
inline constexpr const char* kHpSensor03 = "{DCA59BBC-1683-4475-A2B9-7B5A5712FF11}";
inline constexpr const char* kHpSensor04 = "{DCA59BBD-1683-4475-A2B9-7B5A5712FF11}";
inline constexpr const char* kHpSensor05 = "{DCA59BBE-1683-4475-A2B9-7B5A5712FF11}";
inline constexpr const char* kHpSensor06 = "{DCA59BBF-1683-4475-A2B9-7B5A5712FF11}";
// The sensor module's.
inline constexpr const char* kHpSensor10 = "{9FA6DE80-5A70-46D6-B5BB-D2B31CEE0531}";
inline constexpr const char* kHpSensor11 = "{9FA6DE81-5A70-46D6-B5BB-D2B31CEE0531}";
inline constexpr const char* kHpSensor12 = "{9FA6DE82-5A70-46D6-B5BB-D2B31CEE0531}";

struct HppGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHplGeneric, IID_IParserHplGeneric, u"Quorvane"};
  using States = CStatesHp;
  using ParseData = CParseDataHp;
  static const stream::StreamRecordSpec& Record() { return HpRecordSpec(); }
};

}  // namespace kelo::parsers::hpp
