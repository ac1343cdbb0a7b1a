// The module's string table and its translations, registered for the module that links this file.
#include "parsers/lautenschlaeger/parser_strings.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::lautenschlaeger::kStrings);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kelo::parsers::lautenschlaeger::kEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kelo::parsers::lautenschlaeger::kGerman);
}  // namespace
