// The module's string table, registered for the module that links this file.
#include "parsers/endotechnik_drymaster/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::drymaster {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"parser_endotechnik_drymaster", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::drymaster
