// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/tecnogaz_rest/parser_strings.h"

namespace kelo::parsers::tecnogaz {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::tecnogaz::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::tecnogaz::kEnglish), (kelo::parsers::tecnogaz::kGerman));
}  // namespace

}  // namespace kelo::parsers::tecnogaz
