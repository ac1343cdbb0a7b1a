// The module's string table, registered for the module that links this file.
#include "parsers/melag_seal2/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::melag_seal2 {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"parser_melag_seal2", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::melag_seal2
