// The module's string table, registered for the module that links this file.
#include "parsers/holzner_printout/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::holzner::kStrings);
}  // namespace
