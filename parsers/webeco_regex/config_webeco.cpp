/*
 * Hands the base class CRegexModuleConfig five fixed settings and the id of the state names' text,
 * with no logic of its own.
 */
#include "parsers/webeco_regex/config_webeco.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 2400000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};

}  // namespace

CWebecoRegExConfig::CWebecoRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
