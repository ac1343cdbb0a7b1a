// The module's string table, registered for the module that links this file.
#include "parsers/melag_text/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag_text {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::melag_text::kStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries,
                         (kelo::parsers::melag_text::kEnglish, kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::melag_text::kGerman, kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

}  // namespace kelo::parsers::melag_text
