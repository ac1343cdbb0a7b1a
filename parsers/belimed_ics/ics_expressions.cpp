#include "parsers/belimed_ics/ics_expressions.h"

namespace kelo::parsers::belimed_ics {

namespace {

constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*KeloFile\\s*:(.*)$", kMarkerLine},
    {"^(.*)$", kFileLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::belimed_ics
