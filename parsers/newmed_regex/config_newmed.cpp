/*
 * Passes the fixed NewMed timeouts, date handling, initial stage and optional properties to the
 * shared regex configuration.
 */
#include "parsers/newmed_regex/config_newmed.h"

#include "parsers/framework/parser_ids.h"

namespace {

// NewMedFamily::kSettingValues repeats these five pairs; a change here is needed there too.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1200000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
};

}  // namespace

CNewMedRegExConfig::CNewMedRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
