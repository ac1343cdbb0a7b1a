#include "parsers/tuttnauer_regex/config_tuttnauer_regex.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3600000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 31},    {gcsRequestHandling, 1},
};

}  // namespace

CTuttnauerRegExConfig::CTuttnauerRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
