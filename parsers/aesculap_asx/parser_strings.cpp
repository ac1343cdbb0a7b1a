// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::asx {

namespace {
KELO_REGEX_MODULE_STRINGS(u"Aeskulap Asx parser");
}  // namespace

}  // namespace kelo::parsers::asx
