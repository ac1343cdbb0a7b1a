// The module's string table, registered for the module that links this file.
#include "parsers/mmm_xml/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::mmm {

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::mmm::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::mmm::kEnglish, kelo::parsers::stream::kRunningStagesEnglish),
                         (kelo::parsers::mmm::kGerman, kelo::parsers::stream::kRunningStagesGerman));
}  // namespace

std::string Text(unsigned id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

}  // namespace kelo::parsers::mmm
