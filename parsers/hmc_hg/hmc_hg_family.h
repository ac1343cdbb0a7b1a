// The family of the printouts of HMC HG sterilisers.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/hmc_hg/parse_data_hg.h"
#include "parsers/hmc_hg/states_hg.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hmc {

// The identifiers are also the keys of the samples: the data token stores its readings under them
// and the record spec lists them, so both sides must use the same texts.
inline constexpr const char* kHgSensor01 = "{0ED0C965-E055-4645-82BC-C9B19D1D4965}";
inline constexpr const char* kHgSensor02 = "{0ED0C966-E055-4645-82BC-C9B19D1D4965}";
inline constexpr const char* kHgSensor03 = "{0ED0C967-E055-4645-82BC-C9B19D1D4965}";

struct HmcHgFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHmcHg, IID_IParserHmcHg, u"Quorvane"};
  using States = CStatesHg;
  using ParseData = CParseDataHg;
  // Hands out the same spec that CStateRecordingHg gives its cycles.
  static const stream::StreamRecordSpec& Record() { return HgRecordSpec(); }
};

}  // namespace kelo::parsers::hmc
