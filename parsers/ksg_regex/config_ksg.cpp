/*
 * Passes the shared regex module configuration a fixed table of settings and the common state
 * names, so this class adds no logic itself.
 */
#include "parsers/ksg_regex/config_ksg.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 1800000}, {gcsDateTimeHandling, 0},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 7},
};

}  // namespace

CKsgRegExConfig::CKsgRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
