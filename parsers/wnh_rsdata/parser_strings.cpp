// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::wnh_rsdata {

namespace {
KELO_REGEX_MODULE_STRINGS_WITH_RESULT_WORDS(u"parser_wnh_rsdata");
}  // namespace

}  // namespace kelo::parsers::wnh_rsdata
