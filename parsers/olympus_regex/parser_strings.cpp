// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::olympus {

namespace {
KELO_REGEX_MODULE_STRINGS(u"Olympus RegEx parser");
}  // namespace

}  // namespace kelo::parsers::olympus
