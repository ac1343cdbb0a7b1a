#include "parsers/atos_awd/config_atos_awd.h"

#include "parsers/atos_awd/atos_awd_ids.h"
#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3240000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},         {gcsSampling, 1},
};

}  // namespace

CAtOsAwdConfig::CAtOsAwdConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::atos_awd::kSensors}) {}
