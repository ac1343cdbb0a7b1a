// The module's string table, registered for the module that links this file.
#include "parsers/entrhal_dira/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::entrhal_dira {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"parser_entrhal_dira", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::entrhal_dira
