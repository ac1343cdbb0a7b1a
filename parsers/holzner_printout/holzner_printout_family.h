// The family of the line printout of Holzner sterilisers, one record per
// program.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/holzner_printout/parse_data_holzner.h"
#include "parsers/holzner_printout/states_holzner.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::holzner {

// The record description in states_holzner.cpp is built from this array at compile time, so an
// entry added or removed here changes the sensors of the record.
inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{15371F60-9450-4778-8569-07841468BDD0}"}, {"Sensor02", "{15371F61-9450-4778-8569-07841468BDD0}"},
    {"Sensor03", "{15371F62-9450-4778-8569-07841468BDD0}"}, {"Sensor04", "{15371F63-9450-4778-8569-07841468BDD0}"},
    {"Sensor05", "{15371F64-9450-4778-8569-07841468BDD0}"},
};

// Ties identity, state engine, line cutter and record description together as static members, to
// be used as a type without an instance.
struct HolznerFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHolznerGeneric, IID_IParserHolznerGeneric, u"Quorvane"};
  using States = CStatesHolzner;
  using ParseData = CParseDataHolzner;
  // Goes through RecordSpec because the constant itself is local to states_holzner.cpp.
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
};

}  // namespace kelo::parsers::holzner
