// CPdfFontFileTrueTypeSubSet: a TrueType font that records what was drawn
// with it and, when the document is written, embeds a subset of itself: a
// font file with the outlines of only the glyphs drawn, glyph 0 and the
// parts of composite glyphs. Glyph indices, the glyph count and the full
// character map stay as they are, so the drawn codes and glyphs are found.
//
// Two kinds of drawing are recorded: codes of the simple font (MarkUsed,
// WinAnsiEncoding) and characters of the composite font
// (MarkUsedCharacters), which get character ids of their own, 1, 2, 3 …
// in the order they are first drawn.
//
// Load also refuses a font without outlines to subset (no "glyf" or
// "loca", as in a font with CFF outlines), a "loca" that is not ascending or
// points outside "glyf", and composite glyphs whose parts are missing,
// refer back to themselves or nest more deeply than fonts do.
//
// The subset is built once, on the first request for its length, bytes or
// tag, after every page has been drawn; later marks do not change it. Its
// tag is six capital letters made from its bytes and "+": the same subset
// has the same tag, and different subsets of a document differ by theirs,
// as the PDF format requires.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/pdf_writer/pdf_font_file_true_type.h"

namespace kelo::pdf {

class CPdfFontFileTrueTypeSubSet : public CPdfFontFileTrueType {
 public:
  CPdfFontFileTrueTypeSubSet() : CPdfFontFileTrueType(true) {}

  bool Load(std::vector<BYTE> data) override;
  size_t GetDataLength() override;
  // The subset's bytes in one piece, through the enclosing stream's filter.
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

  // The character ids of the characters (Unicode code points) of a text of
  // the composite font; a character without a glyph is drawn as glyph 0.
  // Empty when the font has run out of ids.
  std::vector<USHORT> MarkUsedCharacters(const std::u32string& text);
  // Character ids run from 1 to GetCharacterCount().
  USHORT GetCharacterCount() const { return static_cast<USHORT>(characters_.size() - 1); }
  USHORT GetCharacterGlyph(USHORT id) const { return id < glyphs_.size() ? glyphs_[id] : 0; }
  ULONG GetCharacter(USHORT id) const { return id < characters_.size() ? characters_[id] : 0; }

  // The glyphs the subset keeps; built with the subset.
  const std::set<USHORT>& GetIncludedGlyphs();

 protected:
  std::string GetSubsetTag() override;

 private:
  bool ReadLoca();
  bool CheckComposites() const;
  // The component glyphs of a composite glyph (none for a simple one);
  // false when its data cannot be read.
  bool ReadComponents(USHORT glyph, std::vector<USHORT>& components) const;
  void Build();
  std::vector<BYTE> BuildGlyf(std::vector<ULONG>& new_offsets) const;
  std::vector<BYTE> BuildLoca(const std::vector<ULONG>& new_offsets) const;

  // numGlyphs + 1 byte offsets into "glyf".
  std::vector<ULONG> loca_;
  bool long_loca_ = false;
  // Index 0 stands for no character.
  std::vector<ULONG> characters_ = {0};
  std::vector<USHORT> glyphs_ = {0};
  std::map<ULONG, USHORT> id_of_character_;
  bool built_ = false;
  std::set<USHORT> included_;
  std::vector<BYTE> subset_;
};

}  // namespace kelo::pdf
