// The family of Euronda steam sterilisers whose protocol module gathers
// each polling pass into a 159-byte status record.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/euronda_generic/parse_data_euronda.h"
#include "parsers/euronda_generic/states_euronda.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::euronda {

inline constexpr const char* kSensor01 = "{37FA9520-EC1E-41FD-804A-99FA62D9C6F0}";
inline constexpr const char* kSensor02 = "{37FA9521-EC1E-41FD-804A-99FA62D9C6F0}";
inline constexpr const char* kSensor03 = "{37FA9522-EC1E-41FD-804A-99FA62D9C6F0}";
inline constexpr const char* kSensor04 = "{37FA9523-EC1E-41FD-804A-99FA62D9C6F0}";
inline constexpr const char* kSensor05 = "{37FA9524-EC1E-41FD-804A-99FA62D9C6F0}";

struct EurondaGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEurondaGeneric, IID_IParserEurondaGeneric, u"Quorvane"};
  using States = CStatesEuronda;
  using ParseData = CParseDataEuronda;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a record waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kRecordLength - 1;
};

}  // namespace kelo::parsers::euronda
