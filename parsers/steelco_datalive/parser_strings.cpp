// The module's string table, registered for the module that links this file.
#include "parsers/steelco_datalive/parser_strings.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::steelco_datalive {

namespace {
KELO_STRING_TABLE(kelo::parsers::steelco_datalive::kStrings);
KELO_STREAM_TRANSLATIONS(kelo::parsers::steelco_datalive::kStrings, (kelo::parsers::steelco_datalive::kEnglish),
                         (kelo::parsers::steelco_datalive::kGerman));
}  // namespace

}  // namespace kelo::parsers::steelco_datalive
