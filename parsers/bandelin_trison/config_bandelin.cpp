#include "parsers/bandelin_trison/config_bandelin.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 600000}, {gcsDateTimeHandling, 1},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 12},
};

}  // namespace

CBandelinTrisonConfig::CBandelinTrisonConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
