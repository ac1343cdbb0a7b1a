// The module's string table, registered for the module that links this file.
#include "parsers/holzner_xml/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::holzner {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::holzner::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::holzner::kEnglish), (kelo::parsers::holzner::kGerman));
}  // namespace

}  // namespace kelo::parsers::holzner
