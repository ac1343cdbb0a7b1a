// The family of Sauter steriliser printouts (40 characters a line, German or
// French). The byte 0x12 ends a line like LF, control codes are dropped and
// the OEM text is read as ANSI.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/sauter_regex/config_sauter_regex.h"
#include "parsers/sauter_regex/token_assembly_sauter.h"
#include "parsers/shell/token_road_parser.h"

namespace kelo::parsers::sauter {

// The printer's own line end.
inline constexpr char kDc2 = 0x12;
// Drops 0x7F and the control codes below 0x20; CR and LF pass.
inline constexpr int kEveryControl = 0;

struct SauterFamily {
  static constexpr shell::ParserIdentity kRow = {kParserSauterRegEx, IID_IParserSauterRegEx, u"Sauter"};
  // Whether the printed times are the cycle's the device subtype says.
  using Base = CComParserExt;
  using Config = CSauterRegExConfig;
  using Assembly = CTokenAssemblySauter;

  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters() {
    auto line_ends = kelo::corelib::MakeManaged<CParseFilterChange>(kDc2, '\n');
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(kEveryControl, line_ends);
    return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
  }
};

}  // namespace kelo::parsers::sauter
