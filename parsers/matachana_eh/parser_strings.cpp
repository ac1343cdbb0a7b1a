// The module's string table, registered for the module that links this file.
#include "parsers/matachana_eh/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::matachana {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"ParserMatachanaEh", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::matachana
