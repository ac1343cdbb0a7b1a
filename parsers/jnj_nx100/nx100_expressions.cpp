#include "parsers/jnj_nx100/nx100_expressions.h"

namespace kelo::parsers::nx100 {

namespace {

// Matched against UTF-8 text: the "ä" is its two bytes.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^IMS-.*$", kReportLine},
    {"^Seriennr\\s*\\.\\s*:.*$", kSerialLine},
    {"^Zykl-Nr\\s*:.*$", kCycleNumberLine},
    {"^Gew\xC3\xA4hlter\\sZyklus\\s*:.*$", kChosenCycleLine},
    {"^Zyklusstartzeit\\s*:.*$", kStartLine},
    {"^Zyklusendzeit\\s*:.*$", kEndLine},
    {"^Zyklusstatus\\s*:.*$", kStatusLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> HeaderExpressions() { return kRows; }

}  // namespace kelo::parsers::nx100
