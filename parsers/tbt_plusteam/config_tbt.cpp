/*
 * Hands the settings, state names and two sensors to the regex module's configuration. TbtFamily
 * holds the same seven pairs separately, so a value changed here does not change there.
 */
#include "parsers/tbt_plusteam/config_tbt.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/tbt_plusteam/tbt_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 14},   {gcsRecordSections, 1},        {gcsSampling, 1},
};

}  // namespace

CTbtPlusTeamConfig::CTbtPlusTeamConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::tbt::kSensors}) {}
