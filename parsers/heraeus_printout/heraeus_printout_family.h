// The family of Heraeus drying ovens: the Heraeus protocol polls the oven
// and hands over one 23-byte record per polling pass.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/heraeus_printout/parse_data_heraeus.h"
#include "parsers/heraeus_printout/states_heraeus.h"
#include "parsers/heraeus_printout/token_heraeus.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::heraeus {

struct HeraeusFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHeraeusGeneric, IID_IParserHeraeusGeneric, u"Quorvane"};
  using States = CStatesHeraeus;
  using ParseData = CParseDataHeraeus;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a record waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kRecordLength - 1;
};

}  // namespace kelo::parsers::heraeus
