// The module's string table, registered for the module that links this file.
#include "parsers/stream/stream_texts.h"
#include "parsers/zared_xml_dgs/parser_strings.h"

namespace kelo::parsers::zared_dgs {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::zared_dgs::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::zared_dgs::kEnglish, kelo::parsers::stream::kTreatmentStagesEnglish),
                         (kelo::parsers::zared_dgs::kGerman, kelo::parsers::stream::kTreatmentStagesGerman));
}  // namespace

}  // namespace kelo::parsers::zared_dgs
