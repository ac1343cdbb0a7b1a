// The module's string table, registered for the module that links this file.
#include "parsers/promotion_generic/parser_strings.h"

namespace kelo::parsers::promotion_generic {

namespace {
KELO_STRING_TABLE(kelo::parsers::promotion_generic::kStrings);
}  // namespace

}  // namespace kelo::parsers::promotion_generic
