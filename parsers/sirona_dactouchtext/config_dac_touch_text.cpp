/*
 * Hands a fixed table of settings to the regex module's base config.
 * DacTouchTextFamily::kSettingValues holds the same pairs, so change both together.
 */
#include "parsers/sirona_dactouchtext/config_dac_touch_text.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
};

}  // namespace

CSironaDacTouchTextConfig::CSironaDacTouchTextConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
