// The families of the two deliverables of the Lautenschlaeger parser
// classes, each the class of a module of its own: the parser of
// Lautenschlaeger steriliser printouts (parser_lautenschlaeger_generic,
// which the Lautenschlaeger device module names) and the demonstration
// parser of the maker's demonstration device (parser_quorvane_demo).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/lautenschlaeger/deliverable.h"
#include "parsers/lautenschlaeger/parse_data_lautenschlaeger.h"
#include "parsers/lautenschlaeger/states_lautenschlaeger.h"
#include "parsers/shell/stream_parser.h"

namespace kelo::parsers::lautenschlaeger {

// The states and parse data of one deliverable, made as the shell makes a
// stream family's.
template <const Deliverable& kDeliverable>
class CStatesOf : public CStatesLautenschlaeger {
 public:
  CStatesOf() : CStatesLautenschlaeger(kDeliverable) {}
};
template <const Deliverable& kDeliverable>
class CParseDataOf : public CParseDataLautenschlaeger {
 public:
  CParseDataOf() : CParseDataLautenschlaeger(kDeliverable) {}
};

template <const Deliverable& kDeliverable>
struct DeliverableFamily {
  using States = CStatesOf<kDeliverable>;
  using ParseData = CParseDataOf<kDeliverable>;
  static const stream::StreamRecordSpec& Record() { return RecordSpecOf(kDeliverable); }
};

struct GenericFamily : DeliverableFamily<kGeneric> {
  static constexpr shell::ParserIdentity kRow = {kParserLautenschlaegerGeneric, IID_IParserLautenschlaegerGeneric,
                                                 u"Quorvane"};
};

struct DemoFamily : DeliverableFamily<kDemo> {
  static constexpr shell::ParserIdentity kRow = {kParserQuorvaneDemo, IID_IParserQuorvaneDemo, u"Quorvane"};
};

}  // namespace kelo::parsers::lautenschlaeger
