// The family of Tuttnauer and Systec sterilisers on the Pcs link: the
// parser polls the device with one FE FE FE request and records its cycles
// from the replies.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"
#include "parsers/tuttnauer_systec/pcs/states_pcs.h"

namespace kelo::parsers::tuttnauer::pcs {

inline constexpr const char* kSensor01 = "{4F431A40-FB57-44DB-B91A-B9E3B3A2036B}";
inline constexpr const char* kSensor02 = "{4F431A41-FB57-44DB-B91A-B9E3B3A2036B}";
inline constexpr const char* kSensor03 = "{4F431A42-FB57-44DB-B91A-B9E3B3A2036B}";
inline constexpr const char* kSensor04 = "{4F431A43-FB57-44DB-B91A-B9E3B3A2036B}";

struct TuttnauerPcsFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTuttnauerPcs, IID_IParserTuttnauerPcs, u"Quorvane"};
  using States = CStatesPcs;
  using ParseData = CParseDataPcs;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a packet waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestPacket - 1;
};

}  // namespace kelo::parsers::tuttnauer::pcs
