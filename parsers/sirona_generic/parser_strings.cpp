// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/sirona_generic/parser_strings.h"

namespace kelo::parsers::sirona {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::sirona::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::sirona::kEnglish), (kelo::parsers::sirona::kGerman));
}  // namespace

}  // namespace kelo::parsers::sirona
