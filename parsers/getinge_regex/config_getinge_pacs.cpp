/*
 * Gives the common base the Pacs settings together with the Pacs stage names and sensors.
 */
#include "parsers/getinge_regex/config_getinge_pacs.h"

#include "parsers/getinge_regex/getinge_ids.h"

namespace {

// PacsFamily in getinge_regex_family.h holds the same pairs; keep both equal.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 60000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},        {gcsSampling, 1},
};

}  // namespace

CGetingeRegExPacsConfig::CGetingeRegExPacsConfig(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kSettings, kelo::parsers::getinge::kPacsStateNames, kelo::parsers::getinge::kPacsSensors}) {}
