// The module's string table, registered for the module that links this file.
#include "parsers/hmc_hg/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::hmc {

namespace {
KELO_STRING_TABLE(kelo::parsers::hmc::kHgStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::hmc::kHgStrings, (kelo::parsers::hmc::kHgEnglish),
                         (kelo::parsers::hmc::kHgGerman));
}  // namespace

}  // namespace kelo::parsers::hmc
