// The module's string table, registered for the module that links this file.
#include "parsers/euronda_seal/parser_strings.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::euronda_seal {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS(u"parser_euronda_seal", kOwnStrings, kEnglish, kGerman);
}  // namespace

}  // namespace kelo::parsers::euronda_seal
