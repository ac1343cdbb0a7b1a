// The family of Belimed steriliser printouts, in two variants that the
// device subtype chooses (1: the short German printout B, any other: the
// multi-language printout A), each with its handler and input filters.
//
// Both variants' cycles take start and end from the printed date and times
// of day, and have program and result.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/belimed_regex/token_assembly_belimed_var01.h"
#include "parsers/belimed_regex/token_assembly_belimed_var02.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/input_filters/parse_filter_ascii.h"
#include "parsers/input_filters/parse_filter_esc.h"
#include "parsers/input_filters/parse_filter_remove.h"
#include "parsers/regex_module/regex_module_config.h"
#include "parsers/shell/described_parser.h"

namespace kelo::parsers::belimed {

// Variant B; every other subtype reads variant A.
inline constexpr int kSubtypeShortPrintout = 1;

// Variant B's printer sends this byte where nothing is printed.
inline constexpr char kFiller = '\x99';
// Mode 1 drops the codes below 0x1F and 0x7F; mode 0 every C control.
inline constexpr int kAnyControl = 0;
inline constexpr int kControlsBelowUnitSeparator = 1;

struct BelimedRegExFamily {
  static constexpr shell::ParserIdentity kRow = {kParserBelimedRegEx, IID_IParserBelimedRegEx, u"Belimed"};
  static constexpr std::pair<int, int> kSettingValues[] = {
      {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 3},
      {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
  };
  static constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

  static kelo::corelib::CManagedObjectPtr<CTokenAssembly> AssemblyFor(CComParser* parser, LONG subtype) {
    if (subtype == kSubtypeShortPrintout) return kelo::corelib::MakeManagedAs<CTokenAssembly, CTokenAssemblyBelimedVar02>(parser);
    return kelo::corelib::MakeManagedAs<CTokenAssembly, CTokenAssemblyBelimedVar01>(parser);
  }
  // Escape sequences first, then the variant's removed byte and control
  // codes, then the OEM characters become ANSI ones.
  static kelo::corelib::CManagedObjectPtr<CParseFilter> Filters(LONG subtype) {
    const bool short_printout = subtype == kSubtypeShortPrintout;
    auto escapes = kelo::corelib::MakeManaged<CParseFilterEsc>(CParseFilterEsc::kExtendedCommands);
    auto removal = kelo::corelib::MakeManaged<CParseFilterRemove>(short_printout ? kFiller : '\r', escapes);
    auto controls = kelo::corelib::MakeManaged<CParseFilterCtrl>(short_printout ? kControlsBelowUnitSeparator : kAnyControl, removal);
    return kelo::corelib::MakeManaged<CParseFilterAscii>(controls);
  }
};

}  // namespace kelo::parsers::belimed
