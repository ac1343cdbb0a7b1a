// The family of the printer output of Melag Premium sterilisers, one record
// per printed cycle: its sensors and the two printouts its model word
// (device information 15) selects.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/melag_premium/states_melag_premium.h"
#include "parsers/melag_premium/token_melag_premium.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag_premium {

inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{4500C5CB-63F1-4298-8404-3B8C99F1E369}"},
    {"Sensor02", "{4500C5CC-63F1-4298-8404-3B8C99F1E369}"},
};

enum Printout : LONG {
  kPrintoutStandard = 0,
  kPrintoutTherm = 1,  // other info codes, data lines with two time columns
};

struct PremiumFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMelagPremium, IID_IParserMelagPremium, u"Quorvane"};
  using States = CStatesMelag;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }

  // Without a device store there is no printout to choose: no info lines.
  static CTokenPtr RecogniseWithModel(const CComParser* parser, const char* data, unsigned length) {
    return Recognise(data, length, parser != nullptr ? parser->GetModelVariant() : -1);
  }
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser* parser) {
    return kelo::corelib::MakeManaged<melag_stream::CParseDataMelag>(parser, melag_stream::MelagCharSet::kPrinter,
                                                      RecogniseWithModel);
  }
};

}  // namespace kelo::parsers::melag_premium
