// The module's string table, registered for the module that links this file.
#include "parsers/hpp_generic/parser_strings.h"

namespace kelo::parsers::hpp {

namespace {
KELO_STRING_TABLE(kelo::parsers::hpp::kHpStrings.entries);
KELO_STREAM_TRANSLATIONS(kelo::parsers::hpp::kHpStrings.entries, (kelo::parsers::hpp::kHpEnglish),
                         (kelo::parsers::hpp::kHpGerman));
}  // namespace

}  // namespace kelo::parsers::hpp
