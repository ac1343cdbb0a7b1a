// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"
#include "parsers/zirbus_generic/parser_strings.h"

namespace kelo::parsers::zirbus {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"parser_zirbus_generic", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::zirbus
