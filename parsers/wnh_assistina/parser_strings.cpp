// The module's string table, registered for the module that links this file.
#include "parsers/wnh_assistina/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::assistina {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::assistina::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::assistina::kEnglish), (kelo::parsers::assistina::kGerman));
}  // namespace

}  // namespace kelo::parsers::assistina
