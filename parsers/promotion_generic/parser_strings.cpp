// The module's string table, registered for the module that links this file.
#include "parsers/promotion_generic/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::promotion_generic::kStrings);
}  // namespace
