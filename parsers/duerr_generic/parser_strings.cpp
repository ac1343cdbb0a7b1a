// The module's string table, registered for the module that links this file.
#include "parsers/duerr_generic/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::duerr {

namespace {
KELO_STRING_TABLE(kelo::parsers::duerr::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::duerr::kStrings, (kelo::parsers::duerr::kEnglish),
                         (kelo::parsers::duerr::kGerman));
}  // namespace

}  // namespace kelo::parsers::duerr
