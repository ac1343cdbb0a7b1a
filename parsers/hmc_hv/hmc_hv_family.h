// The family of the line stream of HMC HV sterilisers.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/hmc_hv/parse_data_hv.h"
#include "parsers/hmc_hv/states_hv.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hmc {

// Keys the samples that CTokenHvData fills and names the record's one sensor, so both sides must
// use this same text.
inline constexpr const char* kHvSensor01 = "{798C419F-6C17-44D4-B4D3-7A9B4CBEACF6}";

// Static members and types only: shell::ParserObject takes the family as a template argument.
struct HmcHvFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHmcHv, IID_IParserHmcHv, u"Quorvane"};
  using States = CStatesHv;
  using ParseData = CParseDataHv;
  // A function, because the record constant is local to states_hv.cpp.
  static const stream::StreamRecordSpec& Record() { return HvRecordSpec(); }
};

}  // namespace kelo::parsers::hmc
