// The family of Thermo IMS sterilisers: status and sample lines from the
// device, the identity and cycle data on request.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/thermo_ims/parse_data_ims.h"
#include "parsers/thermo_ims/states_ims.h"

namespace kelo::parsers::ims {

struct ThermoImsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserThermoIms, IID_IParserThermoIms, u"Quorvane"};
  using States = CStatesIms;
  using ParseData = CParseDataIms;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
};

}  // namespace kelo::parsers::ims
