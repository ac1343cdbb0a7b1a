// The module's string table, registered for the module that links this file.
#include "parsers/hawo_usb/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::hawo_usb {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::hawo_usb::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::hawo_usb::kEnglish), (kelo::parsers::hawo_usb::kGerman));
}  // namespace

}  // namespace kelo::parsers::hawo_usb
