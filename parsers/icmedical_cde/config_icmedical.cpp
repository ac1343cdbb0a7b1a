/*
 * Passes the settings, the state-name id and the sensor list to the regex-module base class.
 */
#include "parsers/icmedical_cde/config_icmedical.h"

#include "parsers/icmedical_cde/icmedical_ids.h"

namespace {

// IcMedicalFamily::kSettingValues holds the same pairs, so a change belongs in both places.
constexpr std::pair<int, int> kSettings[] = {
    {gcsDateTimeHandling, 1},   {gcsInitialStage, 3},   {gcsConnectedTimeout, 10000}, {gcsRecordingTimeout, 60000},
    {gcsOptionalProperties, 15}, {gcsRecordSections, 1}, {gcsSampling, 9},
};

}  // namespace

CIcMedicalCdeConfig::CIcMedicalCdeConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::icmedical::kStateNamesId, kelo::parsers::icmedical::kSensors}) {}
