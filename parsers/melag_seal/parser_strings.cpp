// The module's string table, registered for the module that links this file.
#include "parsers/melag_seal/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::melag_seal::kStrings);
}  // namespace
