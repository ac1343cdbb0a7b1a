// The item table of the machine's protocol: which text (string 5100 + row)
// an element path of a protocol item prints, chosen by the machine's
// software version where one path has texts for several versions.
//
// The rows (item_rows.h) are sorted by byte order of their keys, so a key is
// found by binary search; the rows of one key stand next to each other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelo::parsers::zared_xml {

struct ItemRow {
  const char* key;
  char pattern;  // 'A' to 'F', see VersionPattern
};

inline constexpr unsigned kFirstItemTextId = 5100;

// The software versions a pattern letter stands for, as the machine's list
// writes them; empty for a letter that is no pattern.
std::string_view VersionPattern(char letter);

struct ItemLookup {
  bool found = false;
  std::size_t row = 0;
  // The key has rows for several versions and none names the version
  // asked for: the row is the one the search met first.
  bool version_unknown = false;
};

// `version` is the software version without its leading "V"s; empty takes
// the row the search meets first.
ItemLookup LookupItemRow(std::string_view key, std::string_view version);

std::size_t ItemRowCount();
const ItemRow& ItemRowAt(std::size_t row);

}  // namespace kelo::parsers::zared_xml
