// The module's string table, registered for the module that links this file.
#include "parsers/lautenschlaeger/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::lautenschlaeger::kStrings);
}  // namespace
