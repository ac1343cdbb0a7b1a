/*
 * Hands the regex-module configuration its settings; a recording times out after 300000 ms unless
 * a result or alarm line shortens that.
 */
#include "parsers/smeg_smg/config_smg.h"

#include "parsers/framework/parser_ids.h"

namespace {

// SmgFamily::kSettingValues holds the same pairs separately, so a change here does not reach it.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 300000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
};

}  // namespace

CSmgConfig::CSmgConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
