// The module's string table, registered for the module that links this file.
#include "parsers/tuttnauer_edge/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::edge::kStrings);
}  // namespace
