// The module's string table, registered for the module that links this file.
#include "parsers/prestige_medical_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::prestige {

namespace {
KELO_STRING_TABLE(kelo::parsers::prestige::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::prestige::kStrings, (kelo::parsers::prestige::kEnglish),
                         (kelo::parsers::prestige::kGerman));
}  // namespace

}  // namespace kelo::parsers::prestige
