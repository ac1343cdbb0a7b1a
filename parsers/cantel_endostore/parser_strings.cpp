// The module's string table, registered for the module that links this file.
#include "parsers/cantel_endostore/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::cantel {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::cantel::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::cantel::kEnglish), (kelo::parsers::cantel::kGerman));
}  // namespace

}  // namespace kelo::parsers::cantel
