// The module's string table, registered for the module that links this file.
#include <iterator>

#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_texts.h"
#include "parsers/zared_xml/item_texts.h"
#include "parsers/zared_xml/parser_strings.h"

namespace kelo::parsers::zared_xml {

namespace {

namespace zx = kelo::parsers::zared_xml;

// Copies both tables into one array at compile time, the module's own strings first and the item
// texts after them. The array's size is the sum of the two sizes, so a string added to either
// table needs no change here.
constexpr auto Joined() {
  kelo::parsers::stream::StringTable<std::size(zx::kOwnStrings) + std::size(zx::kItemTexts)> table{};
  std::size_t i = 0;
  for (const kelo::com::StringEntry& entry : zx::kOwnStrings) table.entries[i++] = entry;
  for (const kelo::com::StringEntry& entry : zx::kItemTexts) table.entries[i++] = entry;
  return table;
}

constexpr auto kOwn = Joined();
constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kOwn.entries);
KELO_STRING_TABLE(kTable.entries);
KELO_STREAM_TRANSLATIONS(kTable.entries, (zx::kEnglish), (zx::kGerman));

}  // namespace

// Looks the text up through the stream parsers' module table, which yields a COM variant, and lets
// TextOf turn that into the narrow string.
std::string ModuleString(unsigned id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

}  // namespace kelo::parsers::zared_xml
