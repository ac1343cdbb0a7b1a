// The module's string table, registered for the module that links this file.
#include "parsers/jnj_sterradnx/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::sterradnx {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::sterradnx::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::sterradnx::kEnglish), (kelo::parsers::sterradnx::kGerman));
}  // namespace

}  // namespace kelo::parsers::sterradnx
