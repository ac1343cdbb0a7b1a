// The module's string table, registered for the module that links this file.
#include "parsers/newmed_regex/newmed_regex_family.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::newmed {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"NewMed RegEx parser", kelo::parsers::newmed::kOwnTexts,
                                              kelo::parsers::newmed::kOwnEnglish, kelo::parsers::newmed::kOwnGerman);
}  // namespace

}  // namespace kelo::parsers::newmed
