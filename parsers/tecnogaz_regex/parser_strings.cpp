// The module's string table, registered for the module that links this file.
#include "parsers/tecnogaz_regex/tecnogaz_regex_family.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::tecnogaz {

namespace {
KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"TecnoGaz RegEx parser", kelo::parsers::tecnogaz::kOwnTexts,
                                              kelo::parsers::tecnogaz::kOwnEnglish, kelo::parsers::tecnogaz::kOwnGerman);
}  // namespace

}  // namespace kelo::parsers::tecnogaz
