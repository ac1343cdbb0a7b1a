// The module's string table, registered for the module that links this file.
#include "parsers/tuttnauer_edge/parser_strings.h"

namespace kelo::parsers::edge {

namespace {
KELO_STRING_TABLE(kelo::parsers::edge::kStrings);
}  // namespace

}  // namespace kelo::parsers::edge
