// The family of W&H sterilisers that report cycles as packets over a
// serial line; the parser acknowledges the device's identification.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/wnh_generic/parse_data_wnh.h"
#include "parsers/wnh_generic/states_wnh.h"

namespace kelo::parsers::wnh {

inline constexpr const char* kSensor01 = "{793890A0-9EB3-4515-BD6B-1C64D8FFB854}";
inline constexpr const char* kSensor02 = "{793890A1-9EB3-4515-BD6B-1C64D8FFB854}";
inline constexpr const char* kSensor03 = "{793890A2-9EB3-4515-BD6B-1C64D8FFB854}";
inline constexpr const char* kSensor04 = "{793890A3-9EB3-4515-BD6B-1C64D8FFB854}";

struct WnHGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWnHGeneric, IID_IParserWnHGeneric, u"Quorvane"};
  using States = CStatesWnH;
  using ParseData = CParseDataWnH;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a packet waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestPacket - 1;
};

}  // namespace kelo::parsers::wnh
