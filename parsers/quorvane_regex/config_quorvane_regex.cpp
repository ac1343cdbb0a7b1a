#include "parsers/quorvane_regex/config_quorvane_regex.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/quorvane_regex/quorvane_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},  {gcsRecordSections, 1},        {gcsSampling, 1},
};

}  // namespace

CQuorvaneRegExConfig::CQuorvaneRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::quorvane::kSensors}) {}
