// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/biotool_generic/parser_strings.h"

namespace kelo::parsers::biotool {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::biotool::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::biotool::kEnglish), (kelo::parsers::biotool::kGerman));
}  // namespace

}  // namespace kelo::parsers::biotool
