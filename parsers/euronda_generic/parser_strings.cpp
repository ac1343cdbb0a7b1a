// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/euronda_generic/parser_strings.h"

namespace kelo::parsers::euronda {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::euronda::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries,
                         (kelo::parsers::euronda::kEnglish, kelo::parsers::packets::kPacketTextsEnglish),
                         (kelo::parsers::euronda::kGerman, kelo::parsers::packets::kPacketTextsGerman));
}  // namespace

}  // namespace kelo::parsers::euronda
