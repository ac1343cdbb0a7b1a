// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/hamo_modbus/parser_strings.h"

namespace kelo::parsers::hamo {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::hamo::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::hamo::kEnglish), (kelo::parsers::hamo::kGerman));
}  // namespace

}  // namespace kelo::parsers::hamo
