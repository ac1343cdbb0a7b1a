// The module's string table, registered for the module that links this file.
#include "parsers/hmc_hv/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::hmc {

namespace {
KELO_STRING_TABLE(kelo::parsers::hmc::kHvStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::hmc::kHvStrings,
                         (kelo::parsers::hmc::kHvEnglish, kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::hmc::kHvGerman, kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::hmc
