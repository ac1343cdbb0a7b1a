// The module's string table, registered for the module that links this file.
#include "parsers/melag_seal3/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag_seal3 {

namespace {
KELO_STRING_TABLE(kelo::parsers::melag_seal3::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::melag_seal3::kStrings, (kelo::parsers::melag_seal3::kEnglish),
                         (kelo::parsers::melag_seal3::kGerman));
}  // namespace

}  // namespace kelo::parsers::melag_seal3
