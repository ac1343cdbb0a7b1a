// The module's string table, registered for the module that links this file.
#include "parsers/melag_seal/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag_seal {

namespace {
KELO_STRING_TABLE(kelo::parsers::melag_seal::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::melag_seal::kStrings, (kelo::parsers::melag_seal::kEnglish),
                         (kelo::parsers::melag_seal::kGerman));
}  // namespace

}  // namespace kelo::parsers::melag_seal
