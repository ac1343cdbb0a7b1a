// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/vavevovizu_generic/parser_strings.h"

namespace kelo::parsers::vavevovizu {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::vavevovizu::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::vavevovizu::kEnglish), (kelo::parsers::vavevovizu::kGerman));
}  // namespace

}  // namespace kelo::parsers::vavevovizu
