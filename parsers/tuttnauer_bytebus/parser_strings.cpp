// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/tuttnauer_bytebus/parser_strings.h"

namespace kelo::parsers::tuttnauer {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::tuttnauer::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::tuttnauer::kEnglish), (kelo::parsers::tuttnauer::kGerman));
}  // namespace

}  // namespace kelo::parsers::tuttnauer
