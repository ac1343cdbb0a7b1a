/*
 * Gives the regex module its Sauter settings and decides whether a cycle takes its times from the
 * printout or the clock.
 */
#include "parsers/sauter_regex/config_sauter_regex.h"

#include "parsers/framework/parser_ids.h"

namespace kelo::parsers::sauter {

using kelo::parsers::CComParser;
using kelo::parsers::gcsConnectedTimeout;
using kelo::parsers::gcsInitialStage;
using kelo::parsers::gcsOptionalProperties;
using kelo::parsers::gcsRecordingTimeout;

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 3600000}, {gcsInitialStage, 3}, {gcsOptionalProperties, 15},
};

// Start and end from the printed date, time and duration.
constexpr int kPrintedTimes = 3;

}  // namespace

CSauterRegExConfig::CSauterRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}),
      sauter_(dynamic_cast<const CComParserExt*>(parser)) {}

// A parser that is not a CComParserExt left the pointer null in the constructor and gets 0.
// Otherwise subtype 1 gives 3, while -1, 0 or 2 give 0.
int CSauterRegExConfig::GetDateTimeHandling() const {
  if (sauter_ == nullptr) return 0;
  return sauter_->ReadDeviceSubtype() == kelo::parsers::sauter::kSubtypePrintedTimes ? kPrintedTimes : 0;
}

}  // namespace kelo::parsers::sauter
