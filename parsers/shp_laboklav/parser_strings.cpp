// The module's string table, registered for the module that links this file.
#include "parsers/shp_laboklav/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::laboklav {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::laboklav::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::laboklav::kEnglish), (kelo::parsers::laboklav::kGerman));
}  // namespace

}  // namespace kelo::parsers::laboklav
