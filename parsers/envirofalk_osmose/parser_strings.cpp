// The module's string table, registered for the module that links this file.
#include "parsers/envirofalk_osmose/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::envirofalk {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::envirofalk::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::envirofalk::kEnglish), (kelo::parsers::envirofalk::kGerman));
}  // namespace

}  // namespace kelo::parsers::envirofalk
