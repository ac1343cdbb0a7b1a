// The family of Biotool laboratory devices (media preparators, autoclaves,
// water baths) whose protocol module hands on one record per answer.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/biotool_generic/parse_data_biotool.h"
#include "parsers/biotool_generic/states_biotool.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::biotool {

inline constexpr const char* kSensor01 = "{A5460770-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor02 = "{A5460771-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor03 = "{A5460772-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor04 = "{A5460773-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor05 = "{A5460774-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor06 = "{A5460775-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor07 = "{A5460776-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor08 = "{A5460777-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor09 = "{A5460778-B1FA-484D-A19A-09D72871D432}";
inline constexpr const char* kSensor10 = "{A5460779-B1FA-484D-A19A-09D72871D432}";

struct BiotoolGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBiotoolGeneric, IID_IParserBiotoolGeneric, u"Quorvane"};
  using States = CStatesBiotool;
  using ParseData = CParseDataBiotool;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // Only the beginning of a record waits for more bytes.
  static constexpr std::size_t kLeftAfterCall = kLongestRecord - 1;
};

}  // namespace kelo::parsers::biotool
