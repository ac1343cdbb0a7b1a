// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/heraeus_printout/parser_strings.h"

namespace kelo::parsers::heraeus {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::heraeus::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::heraeus::kEnglish), (kelo::parsers::heraeus::kGerman));
}  // namespace

}  // namespace kelo::parsers::heraeus
