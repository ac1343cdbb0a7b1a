// CPdfFontFileTrueType: reads a TrueType font: its table directory, the
// metrics the font dictionaries need (head, hhea, hmtx, OS/2, post, maxp),
// its character maps and its names.
//
// Character codes of the simple fonts are WinAnsiEncoding codes: a code is
// looked up as the character it stands for (0x80 is the euro sign), except
// in a symbolic font, whose symbol map is keyed by the code itself. Widths
// are in 1/1000 em.
//
// Load refuses a font that is not a single TrueType or OpenType font, that
// lacks a required table, whose tables lie outside the file, whose
// unitsPerEm is 0, or whose character maps are unordered or name glyphs the
// font does not have. Nothing is ever read past the font's data.
//
// A font belongs to the one export that loaded it.
#pragma once

#include "platform/base/pass_key.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/pdf_writer/font_data_reader.h"
#include "export/pdf_writer/pdf_font_file.h"

namespace kelo::pdf {

class CPdfFontFileTrueType : public CPdfFontFile {
 public:
  struct TableRecord {
    ULONG checksum = 0;
    ULONG offset = 0;
    ULONG length = 0;
  };
  struct HheaValues {
    SHORT ascender = 0, descender = 0, line_gap = 0;
    USHORT advance_width_max = 0;
    SHORT min_left_side_bearing = 0, min_right_side_bearing = 0, x_max_extent = 0;
    SHORT caret_slope_rise = 0, caret_slope_run = 0;
    USHORT number_of_h_metrics = 0;
  };
  struct HeadValues {
    USHORT flags = 0, units_per_em = 0;
    SHORT x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    USHORT mac_style = 0;
    SHORT index_to_loc_format = 0;
  };
  struct Os2Values {
    USHORT version = 0;
    SHORT x_avg_char_width = 0;
    USHORT weight_class = 0, width_class = 0, fs_type = 0;
    // Subscript x and y size and offset, superscript the same, strikeout
    // size and position.
    SHORT script_values[10] = {};
    SHORT family_class = 0;
    BYTE panose[10] = {};
    BYTE vendor_id[4] = {};
    USHORT fs_selection = 0, first_char_index = 0, last_char_index = 0;
    // The descender is never positive (a positive one is negated).
    SHORT typo_ascender = 0, typo_descender = 0, typo_line_gap = 0;
    USHORT win_ascent = 0, win_descent = 0;
    ULONG code_page_range[2] = {};
    LONG cap_height = 0;
  };
  struct PostValues {
    SHORT italic_angle_integer = 0;
    USHORT italic_angle_fraction = 0;
    SHORT underline_position = 0, underline_thickness = 0;
    ULONG is_fixed_pitch = 0;
    bool read = false;
  };

  // The plain reader, which embeds nothing.
  static kelo::corelib::CManagedObjectPtr<CPdfFontFileTrueType> Create() {
    return kelo::corelib::MakeManaged<CPdfFontFileTrueType>(kelo::PassKey<CPdfFontFileTrueType>());
  }
  // Only Create makes the font itself; subsets derive from it.
  explicit CPdfFontFileTrueType(kelo::PassKey<CPdfFontFileTrueType>) : CPdfFontFileTrueType(false) {}

  // Takes the font file's data and reads the font; the state of an earlier
  // font is dropped first.
  virtual bool Load(std::vector<BYTE> data);
  // The length of the font program to embed: for this reader the file's.
  virtual size_t GetDataLength() { return GetFontData().size(); }

  // The first non-empty text of the name table with that name id, in
  // printable ASCII (other characters are left out); empty without one.
  std::string GetName(USHORT name_id) const;
  // The names 6 and 2 run together, after the subset's tag when a subset
  // of the font is embedded.
  std::string GetBaseFontName();

  // The glyph of a simple font's code, and its width (0 without a glyph).
  std::optional<USHORT> FindGlyph(BYTE code) const;
  USHORT GetCharWidth(BYTE code) const;
  // The glyph of a character (a Unicode code point).
  std::optional<USHORT> FindGlyphOfCharacter(ULONG character) const;
  USHORT GetGlyphWidth(USHORT glyph) const;

  // Marks every byte of the text as a drawn code; false for null.
  bool MarkUsed(const char* text);
  bool IsUsed(BYTE code) const { return used_codes_[code] != 0; }
  // The first and last drawn code; 0 and 255 when none was drawn.
  BYTE GetFirstChar() const;
  BYTE GetLastChar() const;

  bool IsSymbolic() const { return symbolic_; }
  bool IsEmbedded() const { return embedded_; }
  bool IsFixedPitch() const { return post_.is_fixed_pitch != 0; }
  double GetItalicAngle() const { return post_.italic_angle_integer + post_.italic_angle_fraction / 65536.0; }
  const HeadValues& GetHead() const { return head_; }
  const HheaValues& GetHhea() const { return hhea_; }
  const Os2Values& GetOs2() const { return os2_; }
  const PostValues& GetPost() const { return post_; }
  USHORT GetGlyphCount() const { return glyph_count_; }

 protected:
  explicit CPdfFontFileTrueType(bool embedded = false) : embedded_(embedded) {}

  // The tag that marks the name of an embedded subset; none for the font
  // itself.
  virtual std::string GetSubsetTag() { return std::string(); }
  const TableRecord* FindTable(const std::string& tag) const;
  // A reader over the table; empty for a missing table.
  CFontDataReader TableReader(const std::string& tag) const;

 private:
  using CharacterMap = std::map<ULONG, USHORT>;

  bool ReadDirectory();
  bool ReadHhea();
  bool ReadHead();
  bool ReadMaxp();
  bool ReadHmtx();
  bool ReadCmap();
  bool ReadCmapSubtable(ULONG offset, bool full_unicode, CharacterMap& map) const;
  bool ReadOs2();
  bool ReadPost();
  // The map that lookups use, by the order of precedence of the maps.
  const CharacterMap& LookupMap() const;
  bool AddMapping(CharacterMap& map, ULONG code, ULONG glyph) const;

  const bool embedded_;
  std::map<std::string, TableRecord> directory_;
  HheaValues hhea_;
  HeadValues head_;
  Os2Values os2_;
  PostValues post_;
  USHORT glyph_count_ = 0;
  std::vector<USHORT> advance_widths_;
  CharacterMap symbol_map_;
  CharacterMap unicode_map_;
  CharacterMap full_unicode_map_;
  bool symbolic_ = false;
  BYTE used_codes_[256] = {};
};

}  // namespace kelo::pdf
