// The module's string table, registered for the module that links this file.
#include "parsers/meiko_mike3/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::mike3 {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::mike3::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::mike3::kEnglish), (kelo::parsers::mike3::kGerman));
}  // namespace

}  // namespace kelo::parsers::mike3
