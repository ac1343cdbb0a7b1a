// The module's string table, registered for the module that links this file.
#include "parsers/zared_printout/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::zared::kStrings);
}  // namespace
