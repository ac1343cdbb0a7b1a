// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/wnh_lila/parser_strings.h"

namespace kelo::parsers::wnh_lila {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::wnh_lila::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::wnh_lila::kEnglish), (kelo::parsers::wnh_lila::kGerman));
}  // namespace

}  // namespace kelo::parsers::wnh_lila
