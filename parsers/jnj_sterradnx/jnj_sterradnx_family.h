// The family of Sterrad NX plasma sterilisers, which send each cycle as one
// message over the network and expect it acknowledged.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/jnj_sterradnx/parse_data_sterradnx.h"
#include "parsers/jnj_sterradnx/states_sterradnx.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sterradnx {

inline constexpr const char* kNxSensor01 = "{5E54F910-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor02 = "{5E54F911-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor03 = "{5E54F912-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor04 = "{5E54F913-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor05 = "{5E54F914-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor06 = "{5E54F915-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor07 = "{5E54F916-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor08 = "{5E54F917-0689-493D-B9E8-048D56903845}";
inline constexpr const char* kNxSensor09 = "{5E54F918-0689-493D-B9E8-048D56903845}";

struct JnJSterradNxFamily {
  static constexpr shell::ParserIdentity kRow = {kParserJnJSterradNx, IID_IParserJnJSterradNx, u"Quorvane"};
  using States = CStatesSterradNx;
  using ParseData = CParseDataSterradNx;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only a record that is not complete yet waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestRecord - 1;
};

}  // namespace kelo::parsers::sterradnx
