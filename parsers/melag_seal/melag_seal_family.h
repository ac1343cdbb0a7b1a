// The family of the line protocol of Melag heat sealers, one record of
// sealings per device and day: its sensors and the device settings it reads.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/melag_seal/states_melag_seal.h"
#include "parsers/melag_seal/token_melag_seal.h"
#include "parsers/melag_stream/parse_data_melag.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::melag_seal {

// Temperature, contact pressure and speed of a sealing.
inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{EDE3CA40-6A6C-4918-935F-96C77B3FF5C9}"},
    {"Sensor02", "{EDE3CA41-6A6C-4918-935F-96C77B3FF5C9}"},
    {"Sensor03", "{EDE3CA42-6A6C-4918-935F-96C77B3FF5C9}"},
};

// The device's miscellaneous settings, which the device module writes.
inline constexpr const char* kClassMiscSettings = "{33DCAA5E-1E83-4C25-82B3-073718D3F5F3}";
inline constexpr ULONG kPropertyLineLimit = 4;    // lines a record holds at most; 0: no limit
inline constexpr ULONG kPropertyClosingTime = 5;  // the time of day at which a record closes

struct SealFamily {
  static constexpr shell::ParserIdentity kRow = {kParserMelagSeal, IID_IParserMelagSeal, u"Quorvane"};
  using States = CStatesMelag;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static kelo::corelib::CManagedObjectPtr<CParseData> MakeParseData(const CComParser* parser) {
    return kelo::corelib::MakeManaged<melag_stream::CParseDataMelag>(parser, melag_stream::MelagCharSet::kPrinter, Recognise);
  }
};

}  // namespace kelo::parsers::melag_seal
