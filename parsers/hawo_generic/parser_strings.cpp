// The module's string table, registered for the module that links this file.
#include "parsers/hawo_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::hawo {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::hawo::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::hawo::kEnglish), (kelo::parsers::hawo::kGerman));
}  // namespace

}  // namespace kelo::parsers::hawo
