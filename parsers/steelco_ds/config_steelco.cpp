/*
 * Supplies the two washer parsers with constant setting tables, which the constructors pass to the
 * shared configuration base.
 */
#include "parsers/steelco_ds/config_steelco.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kDs50Settings[] = {
    {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 2700000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},           {gcsOptionalProperties, 14},
};

// Differs from the DS50 table only in the optional properties: 15 is 14 with bit 0 added, for the
// device id. The family structs repeat both tables, so change them together.
constexpr std::pair<int, int> kDrs50Settings[] = {
    {gcsConnectedTimeout, 1800000}, {gcsRecordingTimeout, 2700000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},           {gcsOptionalProperties, 15},
};

}  // namespace

CConfigSteelCoDs50::CConfigSteelCoDs50(CComParser* parser)
    : CRegexModuleConfig(parser, {kDs50Settings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}

CConfigSteelCoDrs50::CConfigSteelCoDrs50(CComParser* parser)
    : CRegexModuleConfig(parser, {kDrs50Settings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
