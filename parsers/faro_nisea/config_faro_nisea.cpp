/*
 * Passes seven fixed settings, the parser state names and the two sensors to the regex module's
 * configuration. FaroNiseaFamily::kSettingValues repeats the same seven pairs, so a change to one
 * list does not reach the other.
 */
#include "parsers/faro_nisea/config_faro_nisea.h"

#include "parsers/faro_nisea/faro_nisea_ids.h"
#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},    {gcsRecordSections, 1},          {gcsSampling, 1},
};

}  // namespace

CConfigFaroNisea::CConfigFaroNisea(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::faro_nisea::kSensors}) {}
