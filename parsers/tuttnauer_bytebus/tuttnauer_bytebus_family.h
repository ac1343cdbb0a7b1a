// The family of Tuttnauer sterilisers on a ByteBus link, whose protocol
// module hands on one record per answer of the device.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/tuttnauer_bytebus/parse_data_tuttnauer.h"
#include "parsers/tuttnauer_bytebus/states_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

// A record's length is a 16-bit count.
inline constexpr std::size_t kLongestRecord = 0xFFFF;

struct TuttnauerByteBusFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTuttnauerByteBus, IID_IParserTuttnauerByteBus, u"Quorvane"};
  using States = CStatesTuttnauer;
  using ParseData = CParseDataTuttnauer;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a record waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestRecord - 1;
};

}  // namespace kelo::parsers::tuttnauer
