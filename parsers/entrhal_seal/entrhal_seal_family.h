// The family of Entrhal heat sealers: "[ProcessData]" blocks of
// "KEY = value" lines and keep-alives, one record per operator and batch.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/entrhal_seal/entrhal_sensors.h"
#include "parsers/entrhal_seal/parse_data_entrhal.h"
#include "parsers/entrhal_seal/states_entrhal.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::entrhal_seal {

// The device's recording settings, which the device module writes:
// sealings per record (property 4) and the closing time (property 5).
inline constexpr const char* kClassRecordingSettings = "{8002304E-5A1B-4619-AFC7-E9C27A81BF2B}";

struct EntrhalSealFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEntrhalSeal, IID_IParserEntrhalSeal, u"Quorvane"};
  using States = CStatesEntrhal;
  using ParseData = CParseDataEntrhal;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // A call leaves at most the line being received.
  static constexpr std::size_t kLeftAfterCall = kMaxLineBytes;
};

}  // namespace kelo::parsers::entrhal_seal
