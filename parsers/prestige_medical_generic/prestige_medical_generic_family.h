// The family of the text output of Prestige Medical sterilisers.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/prestige_medical_generic/parse_data_pm.h"
#include "parsers/prestige_medical_generic/states_pm.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::prestige {

// The states pair these identifiers with the names Sensor01 and Sensor02, in that order.
inline constexpr const char* kSensor01 = "{25109DF1-7F1F-4388-AEBB-9FF85A0E4355}";
inline constexpr const char* kSensor02 = "{25109DF2-7F1F-4388-AEBB-9FF85A0E4355}";

// Gathers identity, states, parse data and record layout as static members and types, so that a
// template such as shell::ParserObject can take the whole parser as one type argument.
struct PmGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserPmGeneric, IID_IParserPmGeneric, u"Quorvane"};
  using States = CStatesPm;
  using ParseData = CParseDataPm;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
};

}  // namespace kelo::parsers::prestige
