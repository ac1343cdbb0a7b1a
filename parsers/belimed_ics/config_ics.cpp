#include "parsers/belimed_ics/config_ics.h"

#include "parsers/belimed_ics/ics_ids.h"
#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 300000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},         {gcsSampling, 1},
};

}  // namespace

CIcsConfig::CIcsConfig(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::belimed_ics::kSensors}) {}
