// The module's string table, registered for the module that links this file.
#include "parsers/zared_printout/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::zared {

namespace {
KELO_STRING_TABLE(kelo::parsers::zared::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::zared::kStrings, (kelo::parsers::zared::kEnglish),
                         (kelo::parsers::zared::kGerman));
}  // namespace

}  // namespace kelo::parsers::zared
