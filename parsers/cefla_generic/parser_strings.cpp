// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/cefla_generic/parser_strings.h"

namespace kelo::parsers::cefla {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::cefla::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::cefla::kEnglish, kelo::parsers::packets::kPacketTextsEnglish),
                         (kelo::parsers::cefla::kGerman, kelo::parsers::packets::kPacketTextsGerman));
}  // namespace

}  // namespace kelo::parsers::cefla
