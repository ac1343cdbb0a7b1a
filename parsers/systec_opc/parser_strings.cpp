// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/systec_opc/parser_strings.h"

namespace kelo::parsers::systec {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::systec::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::opcua::kEnglishTexts), (kelo::parsers::opcua::kGermanTexts));
}  // namespace

}  // namespace kelo::parsers::systec
