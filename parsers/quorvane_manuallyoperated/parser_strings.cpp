// The module's string table, registered for the module that links this file.
#include "parsers/quorvane_manuallyoperated/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::manual {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"parser_quorvane_manuallyoperated", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::manual
