// The family of the Euronda sealers (Euromatic and Euroseal Valida): one
// line of ";"-separated fields per sealing, read from the device's files;
// a 0x04 ends a line as a line feed does. One record per batch of
// sealings, laid out as a table (config_euronda_seal.h).
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/euronda_seal/config_euronda_seal.h"
#include "parsers/euronda_seal/token_assembly_euronda_seal.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::euronda_seal {

// What the file transport writes after each file.
inline constexpr char kEndOfTransmission = 0x04;

struct EurondaSealFamily {
  static constexpr shell::ParserIdentity kRow = {kParserEurondaSeal, IID_IParserEurondaSeal, u"Quorvane"};
  using Config = CConfigEurondaSeal;
  using Assembly = CTokenAssemblyEurondaSeal;
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    return kelo::corelib::MakeManagedAs<CParseFilter, CParseFilterChange>(kEndOfTransmission, '\n');
  }
};

}  // namespace kelo::parsers::euronda_seal
