// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::belimed_ics {

namespace {
KELO_REGEX_MODULE_STRINGS(u"Belimed ICS parser");
}  // namespace

}  // namespace kelo::parsers::belimed_ics
