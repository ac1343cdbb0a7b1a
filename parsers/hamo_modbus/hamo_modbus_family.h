// The family of the Hamo washer lines: one text line per answer that the
// ModBus protocol module passes on (identity, status, temperatures, levels,
// limits, error list and the closing ENDO).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/hamo_modbus/parse_data_hamo.h"
#include "parsers/hamo_modbus/states_hamo.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hamo {

struct HamoFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHamoModBus, IID_IParserHamoModBus, u"Quorvane"};
  using States = CStatesHamo;
  using ParseData = CParseDataHamo;
  static const stream::StreamRecordSpec& Record() { return HamoRecordSpec(); }
};

}  // namespace kelo::parsers::hamo
