/*
 * Gives both printout variants one shared settings table, so a changed time-out or initial stage
 * reaches both.
 */
#include "parsers/belimed_regex/config_belimed_regex.h"

#include "parsers/framework/parser_ids.h"

namespace {

// BelimedRegExFamily has its own table with the same pairs, which a change here does not reach.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};

constexpr kelo::parsers::regex::RegexModuleSettings kBelimedSettings{kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}};

}  // namespace

CBelimedRegExConfigVar01::CBelimedRegExConfigVar01(CComParser* parser) : CRegexModuleConfig(parser, kBelimedSettings) {}

CBelimedRegExConfigVar02::CBelimedRegExConfigVar02(CComParser* parser) : CRegexModuleConfig(parser, kBelimedSettings) {}
