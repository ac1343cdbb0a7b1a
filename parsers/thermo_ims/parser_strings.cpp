// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/thermo_ims/parser_strings.h"

namespace kelo::parsers::ims {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::ims::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::ims::kEnglish), (kelo::parsers::ims::kGerman));
}  // namespace

}  // namespace kelo::parsers::ims
