// The module's string table, registered for the module that links this file.
#include "parsers/zared_xkm/parser_strings.h"

#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::zared_xkm {

std::string Text(unsigned id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

namespace {
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kelo::parsers::zared_xkm::kOwnStrings);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (kelo::parsers::zared_xkm::kEnglish), (kelo::parsers::zared_xkm::kGerman));
}  // namespace

}  // namespace kelo::parsers::zared_xkm
