// The module's string table, registered for the module that links this file.
#include "parsers/aeskulap_text/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::aes {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::aes::kStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::aes
