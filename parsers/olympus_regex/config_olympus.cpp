/*
 * Binds the shared regex module configuration to one constant table of setting and value pairs
 * plus the id of the state names' text.
 */
#include "parsers/olympus_regex/config_olympus.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};

}  // namespace

COlympusRegExConfig::COlympusRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
