// The module's string table, registered for the module that links this file.
#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::ovo {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::ovo::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::ovo::kEnglish), (kelo::parsers::ovo::kGerman));
}  // namespace

}  // namespace kelo::parsers::ovo
