// The module's string table, registered for the module that links this file.
#include "parsers/cisa_xml/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::cisa_xml {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::cisa_xml::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::cisa_xml::kEnglish), (kelo::parsers::cisa_xml::kGerman));
}  // namespace

}  // namespace kelo::parsers::cisa_xml
