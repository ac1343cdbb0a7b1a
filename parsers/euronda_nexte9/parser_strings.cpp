// The module's string table, registered for the module that links this file.
#include "parsers/euronda_nexte9/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::nexte9 {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::nexte9::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::nexte9::kEnglish), (kelo::parsers::nexte9::kGerman));
}  // namespace

}  // namespace kelo::parsers::nexte9
