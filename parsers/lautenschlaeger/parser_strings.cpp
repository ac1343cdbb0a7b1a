// The module's string table and its translations, registered for the module that links this file.
#include "parsers/lautenschlaeger/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::lautenschlaeger {

namespace {
KELO_STRING_TABLE(kelo::parsers::lautenschlaeger::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::lautenschlaeger::kStrings, (kelo::parsers::stream::kTreatmentStagesEnglish),
                         (kelo::parsers::stream::kTreatmentStagesGerman));
}  // namespace

}  // namespace kelo::parsers::lautenschlaeger
