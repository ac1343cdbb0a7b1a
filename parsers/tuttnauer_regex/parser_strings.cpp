// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::tuttnauer {

namespace {
KELO_REGEX_MODULE_STRINGS(u"Tuttnauer RegEx parser");
}  // namespace

}  // namespace kelo::parsers::tuttnauer
