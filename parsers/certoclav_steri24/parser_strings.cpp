// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::certoclav {

namespace {
KELO_REGEX_MODULE_STRINGS(u"CertoClav Steri24 parser");
}  // namespace

}  // namespace kelo::parsers::certoclav
