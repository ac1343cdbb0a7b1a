// The module's string table, registered for the module that links this file.
#include "parsers/jumo_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::jumo {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::jumo::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::jumo::kEnglish), (kelo::parsers::jumo::kGerman));
}  // namespace

}  // namespace kelo::parsers::jumo
