// The family of the line stream of the sensor module, the data logger that
// rides along in a steriliser or washer chamber.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/quorvane_sensor_module/parse_data_sm.h"
#include "parsers/quorvane_sensor_module/states_sm.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sm {

struct QuorvaneSmFamily {
  static constexpr shell::ParserIdentity kRow = {kParserQuorvaneSm, IID_IParserQuorvaneSm, u"Quorvane"};
  using States = CStatesSm;
  using ParseData = CParseDataSm;
  static const stream::StreamRecordSpec& Record() { return SmRecordSpec(); }
};

}  // namespace kelo::parsers::sm
