// The module's string table, registered for the module that links this file.
#include "parsers/sirona_dac_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::dac {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::dac::kStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::dac::kEnglish, kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::dac::kGerman, kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::dac
