// The families of the Hawo heat sealers that report over a serial line as
// text: the generic class (a block of nine lines per sealing operation),
// the Diy class (a comma-separated line per operation, in a dialogue the
// parser leads) and the ValiPak class (the ValiPak 380 and 480, EcoPak 650
// and NanoPak 950 lines, by the model the device storage names). Each
// records a batch of operations as one record.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/hawo_generic/parse_data_hawo.h"
#include "parsers/hawo_generic/states_hawo.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hawo {

struct HawoGenericFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHawoGeneric, IID_IParserHawoGeneric, u"Quorvane"};
  using States = CStatesHawo;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // A unit that outgrows its bound is cut in the call that fed it.
  static constexpr std::size_t kLeftAfterCall = kMaxUnitChars;
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser*) {
    return kelo::corelib::MakeManagedAs<CParseData, CParseDataHawo>(kGenericInput);
  }
};

struct HawoDiyFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHawoDiy, IID_IParserHawoDiy, u"Quorvane"};
  using States = CStatesHawoDiy;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // A unit that outgrows its bound is cut in the call that fed it.
  static constexpr std::size_t kLeftAfterCall = kMaxUnitChars;
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser*) {
    return kelo::corelib::MakeManagedAs<CParseData, CParseDataHawo>(kDiyInput);
  }
};

struct HawoValiPakFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHawoValiPak, IID_IParserHawoValiPak, u"Quorvane"};
  using States = CStatesHawo;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // A unit that outgrows its bound is cut in the call that fed it.
  static constexpr std::size_t kLeftAfterCall = kMaxUnitChars;
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser* parser) {
    return kelo::corelib::MakeManagedAs<CParseData, CParseDataHawoValiPak>(parser);
  }
};

}  // namespace kelo::parsers::hawo
