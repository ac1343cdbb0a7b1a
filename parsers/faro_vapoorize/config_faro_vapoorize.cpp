/*
 * Binds this report's fixed settings, the shared state names and the two sensors to
 * CRegexModuleConfig, which does the rest; the same values stand in FaroVapoorizeFamily, so a
 * change belongs in both.
 */
#include "parsers/faro_vapoorize/config_faro_vapoorize.h"

#include "parsers/faro_vapoorize/faro_vapoorize_ids.h"
#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1442688}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},    {gcsRecordSections, 1},          {gcsSampling, 1},
};

}  // namespace

CConfigFaroVapoorize::CConfigFaroVapoorize(CComParser* parser)
    : CRegexModuleConfig(parser,
                         {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::faro_vapoorize::kSensors}) {}
