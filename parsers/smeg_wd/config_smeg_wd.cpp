/*
 * Hands the regex-module configuration its settings; the recording time-out, 3660000, is far
 * longer than the 300000 of the Smeg steriliser printout.
 */
#include "parsers/smeg_wd/config_smeg_wd.h"

#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3660000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 15},
};

}  // namespace

CConfigSmegWd::CConfigSmegWd(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}
