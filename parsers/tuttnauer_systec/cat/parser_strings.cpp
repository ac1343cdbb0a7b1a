// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/tuttnauer_systec/cat/parser_strings.h"

namespace kelo::parsers::tuttnauer::cat {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::tuttnauer::cat::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries,
                         (kelo::parsers::tuttnauer::cat::kEnglish, kelo::parsers::packets::kPacketTextsEnglish),
                         (kelo::parsers::tuttnauer::cat::kGerman, kelo::parsers::packets::kPacketTextsGerman));
}  // namespace

}  // namespace kelo::parsers::tuttnauer::cat
