// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/zared_xml_ks/parser_strings.h"

namespace kelo::parsers::zared_ks {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::zared_ks::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::zared_ks::kEnglish), (kelo::parsers::zared_ks::kGerman));
}  // namespace

}  // namespace kelo::parsers::zared_ks
