// The module's string table, registered for the module that links this file.
#include "parsers/melag_html/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag_html {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::melag_html::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::melag_html::kEnglish), (kelo::parsers::melag_html::kGerman));
}  // namespace

}  // namespace kelo::parsers::melag_html
