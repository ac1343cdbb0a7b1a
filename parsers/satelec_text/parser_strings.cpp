// The module's string table, registered for the module that links this file.
#include "parsers/satelec_text/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::sax {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::sax::kStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::sax
