// The family of Cefla steam sterilisers that send one fixed-width status
// frame per status period; the parser polls the device while it is silent.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/cefla_generic/parse_data_cefla.h"
#include "parsers/cefla_generic/states_cefla.h"
#include "parsers/cefla_generic/token_cefla.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::cefla {

struct CeflaGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserCeflaGeneric, IID_IParserCeflaGeneric, u"Quorvane"};
  using States = CStatesCefla;
  using ParseData = CParseDataCefla;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a frame waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongFrameLength - 1;
};

}  // namespace kelo::parsers::cefla
