// The module's string table, registered for the module that links this file.
#include "parsers/sirona_dac_mk4/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::dac_mk4 {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::dac_mk4::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::dac_mk4::kEnglish), (kelo::parsers::dac_mk4::kGerman));
}  // namespace

}  // namespace kelo::parsers::dac_mk4
