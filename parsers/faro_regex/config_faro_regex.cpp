/*
 * Passes five fixed settings, repeated in FaroRegExFamily::kSettingValues, and an empty sensor
 * list: of a sample line only the time is used.
 */
#include "parsers/faro_regex/config_faro_regex.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},           {gcsOptionalProperties, 7},
};

}  // namespace

CConfigFaroRegEx::CConfigFaroRegEx(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
