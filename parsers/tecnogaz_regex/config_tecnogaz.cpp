/*
 * Hands the settings, state names and sensors to the regex module's configuration. Both time-outs
 * are 1200000, twice the PlusTeam value, so a pause between lines may last longer before a
 * time-out applies.
 */
#include "parsers/tecnogaz_regex/config_tecnogaz.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/tecnogaz_regex/tecnogaz_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 1200000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},    {gcsRecordSections, 1},         {gcsSampling, 1},
};

}  // namespace

CTecnoGazRegExConfig::CTecnoGazRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::tecnogaz::kSensors}) {}
