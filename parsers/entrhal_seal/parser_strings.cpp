// The module's string table, registered for the module that links this file.
#include "parsers/entrhal_seal/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::entrhal_seal {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::entrhal_seal::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::entrhal_seal::kEnglish),
                         (kelo::parsers::entrhal_seal::kGerman));
}  // namespace

}  // namespace kelo::parsers::entrhal_seal
