/*
 * Finds the text row for an element path and a software version. LookupItemRow first hits some row
 * of the key by binary search, then walks to its neighbours for one whose pattern names the
 * version. Compile-time checks guard the row count and the sort order that this search depends on.
 */
#include "parsers/zared_xml/item_table.h"

#include <iterator>

#include "parsers/zared_xml/item_rows.h"

namespace kelo::parsers::zared_xml {
namespace {

// Indexed by pattern letter, 'A' first, so the order of these strings must not change.
constexpr std::string_view kPatterns[] = {
    "8536 1.10 | 8535 1.00, 8527_28 2.02, 8527_28 2.51",
    "8536 1.10 | 8535 1.00, 8527_28 2.02, 8527_28 2.02, 8527_28 2.51",
    "8536 1.10 | 8535 1.00, 8527_28 2.51",
    "8527_28 2.02",
    "8527_28 2.51",
    "8536 1.10 | 8535 1.00",
};

constexpr bool RowsAreSorted() {
  for (std::size_t i = 1; i < std::size(kItemRows); ++i) {
    // Equal neighbours are allowed, because one key may have several rows.
    if (!(std::string_view(kItemRows[i - 1].key) <= std::string_view(kItemRows[i].key))) return false;
  }
  return true;
}
static_assert(std::size(kItemRows) == 291);
static_assert(RowsAreSorted(), "the binary search needs the rows in byte order of their keys");

// Matches by substring: "2.51" fits any pattern that contains "8527_28 2.51".
bool Fits(std::size_t row, std::string_view version) {
  return VersionPattern(kItemRows[row].pattern).find(version) != std::string_view::npos;
}

bool KeyAt(std::size_t row, std::string_view key) { return key == kItemRows[row].key; }

}  // namespace

std::string_view VersionPattern(char letter) {
  if (letter < 'A' || letter > 'F') return {};
  return kPatterns[letter - 'A'];
}

std::size_t ItemRowCount() { return std::size(kItemRows); }
const ItemRow& ItemRowAt(std::size_t row) { return kItemRows[row]; }

ItemLookup LookupItemRow(std::string_view key, std::string_view version) {
  ItemLookup lookup;
  // Inclusive bounds, so that a key with several rows meets the same row
  // first whatever the version; compared as unsigned bytes.
  long low = 0;
  // Signed bounds let high drop to -1 when the key sorts before the first row.
  long high = static_cast<long>(std::size(kItemRows)) - 1;
  while (low <= high) {
    const long middle = (low + high) / 2;
    const int order = std::string_view(kItemRows[middle].key).compare(key);
    if (order == 0) {
      lookup.found = true;
      lookup.row = static_cast<std::size_t>(middle);
      break;
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  if (!lookup.found || version.empty() || Fits(lookup.row, version)) return lookup;
  // The nearest row before, then the first after, that names the version.
  for (std::size_t row = lookup.row; row-- > 0 && KeyAt(row, key);) {
    if (Fits(row, version)) return {true, row, false};
  }
  for (std::size_t row = lookup.row + 1; row < std::size(kItemRows) && KeyAt(row, key); ++row) {
    if (Fits(row, version)) return {true, row, false};
  }
  // A key with a single row is returned unmarked even if its pattern lacks the version, as there
  // was no other text to choose.
  const bool several = (lookup.row > 0 && KeyAt(lookup.row - 1, key)) ||
                       (lookup.row + 1 < std::size(kItemRows) && KeyAt(lookup.row + 1, key));
  lookup.version_unknown = several;
  return lookup;
}

}  // namespace kelo::parsers::zared_xml
