// The family of the printer text of Faro sterilisers.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/faro_generic/parse_data_faro.h"
#include "parsers/faro_generic/states_faro.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::faro {

struct FaroGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserFaroGeneric, IID_IParserFaroGeneric, u"Quorvane"};
  using States = CStatesFaro;
  using ParseData = CParseDataFaro;
  static const stream::StreamRecordSpec& Record() { return GenericRecordSpec(); }
};

}  // namespace kelo::parsers::faro
