// The module's string table, registered for the module that links this file.
#include "parsers/hmc_hg/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::hmc::kHgStrings);
}  // namespace
