// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/webeco_generic/parser_strings.h"

namespace kelo::parsers::webeco {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::webeco::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::webeco::kEnglish), (kelo::parsers::webeco::kGerman));
}  // namespace

}  // namespace kelo::parsers::webeco
