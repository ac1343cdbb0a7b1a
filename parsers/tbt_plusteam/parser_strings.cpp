// The module's string table with the result words, registered for the
// module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::tbt {

namespace {
KELO_REGEX_MODULE_STRINGS_WITH_RESULT_WORDS(u"TbtMedical PlusTeam parser");
}  // namespace

}  // namespace kelo::parsers::tbt
