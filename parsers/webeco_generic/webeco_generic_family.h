// The family of the records that the Webeco protocol module hands on: one
// 93-byte record per round of its register poll.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/webeco_generic/parse_data_webeco.h"
#include "parsers/webeco_generic/states_webeco.h"

namespace kelo::parsers::webeco {

struct WebecoFamily {
  static constexpr shell::ParserIdentity kRow = {kParserWebecoGeneric, IID_IParserWebecoGeneric, u"Quorvane"};
  using States = CStatesWebeco;
  using ParseData = CParseDataWebeco;
  static const stream::StreamRecordSpec& Record() { return WebecoRecordSpec(); }
};

}  // namespace kelo::parsers::webeco
