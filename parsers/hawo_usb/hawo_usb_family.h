// The family of Hawo sealers that report each seal as a 54-byte record
// (over a USB stick, or handed on by the sealer dialogue): one batch record
// of seals per sealer, operator and working period.
#pragma once

#include <cstddef>

#include "platform/contracts/parser_ids.h"
#include "parsers/hawo_usb/parse_data_hawo_usb.h"
#include "parsers/hawo_usb/states_hawo_usb.h"
#include "parsers/hawo_usb/token_hawo_usb.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hawo_usb {

struct HawoUsbFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHawoUsb, IID_IParserHawoUsb, u"Quorvane"};
  using States = CStatesHawoUsb;
  using ParseData = CParseDataHawoUsb;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // A call cuts every whole record: less than one stays.
  static constexpr std::size_t kLeftAfterCall = kRecordSize - 1;
};

}  // namespace kelo::parsers::hawo_usb
