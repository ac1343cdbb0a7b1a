/*
 * Hands the regex module's configuration a constant table of setting and value pairs, the state
 * names and the two sensors; beyond this constructor the class adds no behaviour of its own.
 */
#include "parsers/certoclav_steri24/config_certoclav.h"

#include "parsers/certoclav_steri24/certoclav_ids.h"
#include "parsers/framework/parser_ids.h"

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3600000}, {gcsDateTimeHandling, 1}, {gcsInitialStage, 3},
    {gcsOptionalProperties, 15},   {gcsRecordSections, 1},          {gcsSampling, 1},
};

}  // namespace

CCertoClavSteri24Config::CCertoClavSteri24Config(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, kelo::parsers::certoclav::kSensors}) {}
