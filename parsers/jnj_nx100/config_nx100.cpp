/*
 * Hands the shared regex module configuration its settings, state names and sensor table; the
 * class adds no behaviour of its own.
 */
#include "parsers/jnj_nx100/config_nx100.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/jnj_nx100/jnj_nx100_ids.h"

namespace {

// The recording timeout, 2000 ms, is the two seconds after the last line that end a cycle.
constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 2000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},      {gcsSampling, 1},          {gcsStageHandling, 1},
    {gcsStageFlags, 0},
};

}  // namespace

CConfigJnjNx100::CConfigJnjNx100(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::nx100::kSensors,
                                  true}) {}
