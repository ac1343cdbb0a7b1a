// The module's string table, registered for the module that links this file.
#include "parsers/webeco_regex/webeco_regex_family.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::webeco {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS_ONLY(u"Webeco RegEx parser", kelo::parsers::webeco::kOwnTexts);
}  // namespace

}  // namespace kelo::parsers::webeco
