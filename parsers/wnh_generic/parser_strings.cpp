// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/wnh_generic/parser_strings.h"

namespace kelo::parsers::wnh {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::wnh::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::wnh::kEnglish), (kelo::parsers::wnh::kGerman));
}  // namespace

}  // namespace kelo::parsers::wnh
