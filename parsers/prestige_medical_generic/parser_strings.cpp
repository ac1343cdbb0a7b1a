// The module's string table, registered for the module that links this file.
#include "parsers/prestige_medical_generic/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::prestige::kStrings);
}  // namespace
