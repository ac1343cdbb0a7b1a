// The module's string table, registered for the module that links this file.
#include "parsers/holzner_printout/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::holzner {

namespace {
KELO_STRING_TABLE(kelo::parsers::holzner::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::holzner::kStrings, (kelo::parsers::stream::kTreatmentStagesEnglish),
                         (kelo::parsers::stream::kTreatmentStagesGerman));
}  // namespace

}  // namespace kelo::parsers::holzner
