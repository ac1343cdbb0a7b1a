// The module's string table, registered for the module that links this file.
#include "parsers/mocom_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::mocom {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::mocom::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::mocom::kEnglish, kelo::parsers::packets::kPacketTextsEnglish),
                         (kelo::parsers::mocom::kGerman, kelo::parsers::packets::kPacketTextsGerman));
}  // namespace

}  // namespace kelo::parsers::mocom
