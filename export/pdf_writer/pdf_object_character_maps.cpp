/*
 * Writes a composite font's two id tables by walking the font file's character ids in ascending
 * order. Each map is assembled in memory and sent in a single write. The ids are read at that
 * moment, so characters marked afterwards are absent from it.
 */
#include "export/pdf_writer/pdf_object_character_maps.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kelo::pdf {
namespace {

// A CMap lists at most 100 entries per block.
constexpr USHORT kEntriesPerBlock = 100;

// The mask keeps the result at exactly four digits, which the buffer and the fixed-width codes
// rely on.
std::string Hex4(ULONG value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value & 0xFFFF));
  return text;
}

// The character in UTF-16, as the CMap's destination.
std::string Utf16Hex(ULONG character) {
  if (character < 0x10000) return Hex4(character);
  // Characters beyond the 16-bit range become a surrogate pair: for 0x1F600 the offset is 0xF600,
  // giving D83D and DE00, written together as D83DDE00.
  const ULONG offset = character - 0x10000;
  return Hex4(0xD800 + (offset >> 10)) + Hex4(0xDC00 + (offset & 0x3FF));
}

}  // namespace

bool CPdfObjectToUnicodeMap::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  if (spout == nullptr || font == nullptr) return false;
  std::string text =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const USHORT count = font->GetCharacterCount();
  for (USHORT first = 1; first <= count && first != 0; first = static_cast<USHORT>(first + kEntriesPerBlock)) {
    // The last block takes what remains: 250 characters give blocks starting at 1, 101 and 201,
    // the last with 250 - 201 + 1 = 50 entries.
    const USHORT in_block = static_cast<USHORT>(std::min<ULONG>(kEntriesPerBlock, count - first + 1U));
    text += std::to_string(in_block) + " beginbfchar\n";
    for (USHORT id = first; id < first + in_block; ++id) {
      text += "<" + Hex4(id) + "> <" + Utf16Hex(font->GetCharacter(id)) + ">\n";
    }
    text += "endbfchar\n";
  }
  text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return spout->Write(text.data(), text.size());
}

bool CPdfObjectCidToGidMap::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  if (spout == nullptr || font == nullptr) return false;
  std::vector<BYTE> bytes;
  // Starts at id 0, which maps to glyph 0, so that the glyph of an id stands at byte 2 * id, high
  // byte first. Three characters give 8 bytes.
  for (ULONG id = 0; id <= font->GetCharacterCount(); ++id) {
    const USHORT glyph = font->GetCharacterGlyph(static_cast<USHORT>(id));
    bytes.push_back(static_cast<BYTE>(glyph >> 8));
    bytes.push_back(static_cast<BYTE>(glyph));
  }
  return spout->Write(bytes.data(), bytes.size());
}

}  // namespace kelo::pdf
