// The module's string table, registered for the module that links this file.
#include "parsers/hmc_hv/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::hmc::kHvStrings);
}  // namespace
