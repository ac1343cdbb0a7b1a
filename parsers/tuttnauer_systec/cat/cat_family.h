// The family of Tuttnauer and Systec sterilisers on the Cat link: the
// parser polls the device with FE FE FE packets and records its cycles.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/tuttnauer_systec/cat/states_cat.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer::cat {

struct TuttnauerCatFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTuttnauerCat, IID_IParserTuttnauerCat, u"Quorvane"};
  using States = CStatesCat;
  using ParseData = CParseDataCat;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a packet waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestPacket - 1;
};

}  // namespace kelo::parsers::tuttnauer::cat
