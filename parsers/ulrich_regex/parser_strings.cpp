// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"
#include "parsers/ulrich_regex/ulrich_regex_family.h"

namespace kelo::parsers::ulrich {

namespace {
constexpr kelo::com::StringEntry kOwnTexts[] = {{kelo::parsers::ulrich::kPatientName, u"PID"}};
KELO_REGEX_MODULE_OWN_STRINGS_ONLY(u"Ulrich RegEx parser", kOwnTexts);
}  // namespace

}  // namespace kelo::parsers::ulrich
