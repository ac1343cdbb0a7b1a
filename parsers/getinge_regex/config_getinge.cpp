/*
 * Supplies the fixed settings, state names and sensors from which the washer-disinfector and GeDe
 * configurations build their common base.
 */
#include "parsers/getinge_regex/config_getinge.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/getinge_regex/getinge_ids.h"

namespace {

// WdFamily in getinge_regex_family.h repeats these pairs, so a change has to be made in both
// places.
constexpr std::pair<int, int> kWdSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 180000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},        {gcsSampling, 1},
};

// Differs from the washer's in the longer recording timeout and in having no entries for
// gcsRecordSections and gcsSampling.
constexpr std::pair<int, int> kGeDeSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 13},
};

}  // namespace

CGetingeRegExWdConfig::CGetingeRegExWdConfig(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kWdSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::getinge::kWdSensors}) {}

CGetingeRegExGeDeConfig::CGetingeRegExGeDeConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kGeDeSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
