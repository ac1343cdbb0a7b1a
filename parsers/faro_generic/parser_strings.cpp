// The module's string table, registered for the module that links this file.
#include "parsers/faro_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::faro {

namespace {
KELO_STRING_TABLE(kelo::parsers::faro::kGenericStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::faro::kGenericStrings, (kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::faro
