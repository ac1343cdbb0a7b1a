// The module's string table, registered for the module that links this file.
#include "parsers/mtd_stoma/mtd_stoma_family.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::stoma {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"Mtd Stoma parser", kelo::parsers::stoma::kOwnTexts,
                                              kelo::parsers::stoma::kOwnEnglish, kelo::parsers::stoma::kOwnGerman);
}  // namespace

}  // namespace kelo::parsers::stoma
