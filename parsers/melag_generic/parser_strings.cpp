// The module's string table, registered for the module that links this file.
#include "parsers/melag_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag {

namespace {
KELO_STRING_TABLE(kelo::parsers::melag::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::melag::kStrings,
                         (kelo::parsers::melag::kEnglish, kelo::parsers::packets::kPacketTextsEnglish),
                         (kelo::parsers::melag::kGerman, kelo::parsers::packets::kPacketTextsGerman));
}  // namespace

}  // namespace kelo::parsers::melag
