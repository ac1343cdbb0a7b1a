// The family of Sirona sterilisers whose status and messages a Sirona
// protocol module condenses into records; the parser sends nothing.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/sirona_generic/parse_data_sirona.h"
#include "parsers/sirona_generic/states_sirona.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sirona {

struct SironaGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSironaGeneric, IID_IParserSironaGeneric, u"Quorvane"};
  using States = CStatesSirona;
  using ParseData = CParseDataSirona;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a record waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestRecord - 1;
};

}  // namespace kelo::parsers::sirona
