/*
 * Parses a TrueType or OpenType font held in memory into metrics, widths and character maps, from
 * which the lookups are then answered; names alone are read from the font on demand. Load runs the
 * private readers in a fixed order: the directory comes first because the table readers find their
 * bytes through it, and later readers use values of earlier ones. A text byte goes through the one
 * map that LookupMap picks to a glyph, and from there to a width. The codes that were drawn are
 * collected separately and give the range of characters.
 */
#include "export/pdf_writer/pdf_font_file_true_type.h"

#include <algorithm>
#include <cstring>

#include "export/pdf_writer/win_ansi_encoding.h"

namespace kelo::pdf {
namespace {

constexpr ULONG kVersionTrueType = 0x00010000;
constexpr ULONG kVersionOpenType = 0x4F54544F;  // "OTTO"
constexpr ULONG kLastCharacter = 0x10FFFF;

}  // namespace

// The data is stored first because the readers work on GetFontData. The maps and widths are
// cleared because reading adds to them and does not replace them. The chain stops at the first
// reader that fails, so after false the members hold what was read up to there.
bool CPdfFontFileTrueType::Load(std::vector<BYTE> data) {
  SetFontData(std::move(data));
  directory_.clear();
  hhea_ = {};
  head_ = {};
  os2_ = {};
  post_ = {};
  glyph_count_ = 0;
  advance_widths_.clear();
  symbol_map_.clear();
  unicode_map_.clear();
  full_unicode_map_.clear();
  symbolic_ = false;
  std::memset(used_codes_, 0, sizeof used_codes_);
  // The widths need unitsPerEm and the maps need the glyph count.
  return ReadDirectory() && ReadHhea() && ReadHead() && ReadMaxp() && ReadHmtx() && ReadCmap() && ReadOs2() &&
         ReadPost();
}

bool CPdfFontFileTrueType::ReadDirectory() {
  CFontDataReader reader(GetFontData().data(), GetFontData().size());
  ULONG version;
  USHORT table_count;
  // The 6 skipped bytes are the search range, entry selector and range shift, which a plain walk
  // over the records does not need.
  if (!reader.ReadU32(version) || (version != kVersionTrueType && version != kVersionOpenType) ||
      !reader.ReadU16(table_count) || !reader.Skip(6)) {
    return false;
  }
  for (USHORT i = 0; i < table_count; ++i) {
    std::string tag;
    TableRecord record;
    if (!reader.ReadTag(tag) || !reader.ReadU32(record.checksum) || !reader.ReadU32(record.offset) ||
        !reader.ReadU32(record.length)) {
      return false;
    }
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32
    // bits and pass. Code that uses a record's offset and length directly relies on this check. A
    // tag that occurs twice keeps its last record.
    if (static_cast<ULONGLONG>(record.offset) + record.length > GetFontData().size()) return false;
    directory_[tag] = record;
  }
  return true;
}

const CPdfFontFileTrueType::TableRecord* CPdfFontFileTrueType::FindTable(const std::string& tag) const {
  const auto found = directory_.find(tag);
  return found != directory_.end() ? &found->second : nullptr;
}

CFontDataReader CPdfFontFileTrueType::TableReader(const std::string& tag) const {
  const CFontDataReader file(GetFontData().data(), GetFontData().size());
  const TableRecord* record = FindTable(tag);
  return record != nullptr ? file.Part(record->offset, record->length) : file.Part(0, 0);
}

bool CPdfFontFileTrueType::ReadHhea() {
  CFontDataReader reader = TableReader("hhea");
  HheaValues& h = hhea_;
  // Seek(4) passes the version; the 12 skipped bytes are the caret offset, four reserved values
  // and the metric data format. The last value tells ReadHmtx how many advances are stored.
  return reader.Seek(4) && reader.ReadS16(h.ascender) && reader.ReadS16(h.descender) && reader.ReadS16(h.line_gap) &&
         reader.ReadU16(h.advance_width_max) && reader.ReadS16(h.min_left_side_bearing) &&
         reader.ReadS16(h.min_right_side_bearing) && reader.ReadS16(h.x_max_extent) &&
         reader.ReadS16(h.caret_slope_rise) && reader.ReadS16(h.caret_slope_run) && reader.Skip(12) &&
         reader.ReadU16(h.number_of_h_metrics);
}

bool CPdfFontFileTrueType::ReadHead() {
  CFontDataReader reader = TableReader("head");
  HeadValues& h = head_;
  // A unitsPerEm of 0 is refused here because ReadHmtx divides by it. The 16 skipped bytes are the
  // creation and modification dates.
  return reader.Seek(16) && reader.ReadU16(h.flags) && reader.ReadU16(h.units_per_em) && h.units_per_em != 0 &&
         reader.Skip(16) && reader.ReadS16(h.x_min) && reader.ReadS16(h.y_min) && reader.ReadS16(h.x_max) &&
         reader.ReadS16(h.y_max) && reader.ReadU16(h.mac_style) && reader.Seek(50) &&
         reader.ReadS16(h.index_to_loc_format);
}

bool CPdfFontFileTrueType::ReadMaxp() {
  CFontDataReader reader = TableReader("maxp");
  // Glyph 0 is the one every missing character falls back to: a font
  // without it has nothing to draw and nothing a subset could keep.
  return reader.Seek(4) && reader.ReadU16(glyph_count_) && glyph_count_ != 0;
}

bool CPdfFontFileTrueType::ReadHmtx() {
  CFontDataReader reader = TableReader("hmtx");
  advance_widths_.reserve(hhea_.number_of_h_metrics);
  for (USHORT i = 0; i < hhea_.number_of_h_metrics; ++i) {
    USHORT advance;
    if (!reader.ReadU16(advance) || !reader.Skip(2)) return false;
    // Rounds down: an advance of 1229 at 2048 units per em gives 1229000 / 2048 = 600. With a tiny
    // unitsPerEm the result can exceed 16 bits, 100 units at 1 per em giving 100000, so it is
    // capped at 65535 and does not wrap.
    const ULONG scaled = static_cast<ULONG>(advance) * 1000 / head_.units_per_em;
    advance_widths_.push_back(static_cast<USHORT>(std::min<ULONG>(scaled, 0xFFFF)));
  }
  return true;
}

bool CPdfFontFileTrueType::ReadCmap() {
  CFontDataReader reader = TableReader("cmap");
  USHORT subtable_count;
  if (reader.GetSize() == 0 || !reader.Skip(2) || !reader.ReadU16(subtable_count)) return false;
  // Offset 0 stands for an absent subtable; the table's own header lies there. The loop goes
  // through the records before any subtable is read, so symbolic_ is settled by the time
  // ReadCmapSubtable uses it to fold codes.
  ULONG macintosh = 0, symbol = 0, unicode = 0, full_unicode = 0;
  for (USHORT i = 0; i < subtable_count; ++i) {
    USHORT platform, encoding;
    ULONG offset;
    if (!reader.ReadU16(platform) || !reader.ReadU16(encoding) || !reader.ReadU32(offset)) return false;
    if (platform == 1 && encoding == 0) macintosh = offset;
    if (platform == 3 && encoding == 0) {
      symbol = offset;
      symbolic_ = true;
    }
    if (platform == 3 && encoding == 1) unicode = offset;
    if (platform == 3 && encoding == 10) full_unicode = offset;
  }
  // The symbol map takes what the Macintosh map has and overwrites it.
  return (macintosh == 0 || ReadCmapSubtable(macintosh, false, symbol_map_)) &&
         (unicode == 0 || ReadCmapSubtable(unicode, false, unicode_map_)) &&
         (symbol == 0 || ReadCmapSubtable(symbol, false, symbol_map_)) &&
         (full_unicode == 0 || ReadCmapSubtable(full_unicode, true, full_unicode_map_));
}

bool CPdfFontFileTrueType::AddMapping(CharacterMap& map, ULONG code, ULONG glyph) const {
  // The mask makes glyph arithmetic wrap at 16 bits, which the deltas of format 4 count on: code
  // 0x41 with delta 0xFFC2 gives 0x10003, glyph 3. A glyph the font lacks fails the subtable, and
  // Load with it; a code mapped twice keeps the later glyph.
  glyph &= 0xFFFF;
  if (glyph >= glyph_count_) return false;
  map[code] = static_cast<USHORT>(glyph);
  return true;
}

// Formats 0, 4 and 6, and 12 for the full Unicode map; other formats are
// passed over.
bool CPdfFontFileTrueType::ReadCmapSubtable(ULONG offset, bool full_unicode, CharacterMap& map) const {
  CFontDataReader reader = TableReader("cmap");
  USHORT format;
  if (!reader.Seek(offset) || !reader.ReadU16(format)) return false;
  if (format == 0) {
    if (!reader.Skip(4)) return false;
    for (ULONG code = 0; code < 256; ++code) {
      BYTE glyph;
      if (!reader.ReadU8(glyph) || !AddMapping(map, code, glyph)) return false;
    }
    return true;
  }
  if (format == 6) {
    USHORT first, count;
    if (!reader.Skip(4) || !reader.ReadU16(first) || !reader.ReadU16(count)) return false;
    // A dense run of codes: with first 32 and count 3 the ids belong to codes 32, 33 and 34.
    for (ULONG i = 0; i < count; ++i) {
      USHORT glyph;
      if (!reader.ReadU16(glyph) || !AddMapping(map, first + i, glyph)) return false;
    }
    return true;
  }
  if (format == 4) {
    USHORT length, segments_x2;
    if (!reader.ReadU16(length) || !reader.Skip(2) || !reader.ReadU16(segments_x2) || !reader.Skip(6)) return false;
    // The field holds twice the number of segments. Four arrays of that many values follow, with a
    // reserved word after the end codes.
    const size_t segment_count = segments_x2 / 2;
    std::vector<USHORT> end(segment_count), start(segment_count), delta(segment_count), range(segment_count);
    for (USHORT& value : end) {
      if (!reader.ReadU16(value)) return false;
    }
    if (!reader.Skip(2)) return false;
    for (std::vector<USHORT>* values : {&start, &delta, &range}) {
      for (USHORT& value : *values) {
        if (!reader.ReadU16(value)) return false;
      }
    }
    // What is left of the subtable in 16-bit words: half its length, less the four arrays and 8
    // single words (7 of header and the reserved one). Length 48 with 2 segments leaves 24 - 8 - 8
    // = 8 glyph ids. A length too small for its arrays comes out negative and counts as 0.
    const long array_count = static_cast<long>(length / 2) - 4 * static_cast<long>(segment_count) - 8;
    std::vector<USHORT> glyph_ids(static_cast<size_t>(std::max(array_count, 0L)));
    for (USHORT& value : glyph_ids) {
      if (!reader.ReadU16(value)) return false;
    }
    for (size_t i = 0; i < segment_count; ++i) {
      // Unordered segments could make the walk go over the codes again and again.
      if (i > 0 && (end[i] <= end[i - 1] || (start[i] <= end[i] && start[i] <= end[i - 1]))) return false;
      // 0xFFFF is not a character; it belongs to the segment that closes the table and gets no
      // mapping.
      for (ULONG code = start[i]; code <= end[i] && code != 0xFFFF; ++code) {
        ULONG glyph;
        if (range[i] == 0) {
          glyph = code + delta[i];
        } else {
          // The range offset counts bytes from its own place in the range array, so half of it,
          // less the entries from that place to the array's end, indexes glyph_ids. With 2
          // segments, segment 0 and offset 4, the start code gives 2 + 0 + 0 - 2 = 0, the first
          // id. An index outside the ids leaves the code unmapped.
          const long index = range[i] / 2 + static_cast<long>(code - start[i]) + static_cast<long>(i) -
                             static_cast<long>(segment_count);
          if (index < 0 || index >= static_cast<long>(glyph_ids.size())) continue;
          // An id of 0 means the missing glyph and must stay 0, so the delta is added to other ids
          // only.
          glyph = glyph_ids[index] == 0 ? 0 : glyph_ids[index] + delta[i];
        }
        // Symbol fonts place their characters at 0xF000 to 0xF0FF. Folding 0xF041 to 0x41 lets
        // FindGlyph look up a text byte as it is.
        const ULONG key = symbolic_ && (code & 0xFF00) == 0xF000 ? (code & 0xFF) : code;
        if (!AddMapping(map, key, glyph)) return false;
      }
    }
    return true;
  }
  if (format == 12 && full_unicode) {
    ULONG group_count;
    if (!reader.Skip(2 + 4 + 4) || !reader.ReadU32(group_count)) return false;
    ULONG previous_end = 0;
    for (ULONG i = 0; i < group_count; ++i) {
      ULONG first, last, glyph;
      if (!reader.ReadU32(first) || !reader.ReadU32(last) || !reader.ReadU32(glyph)) return false;
      if (first > last || last > kLastCharacter || (i > 0 && first <= previous_end)) return false;
      // Compared by subtraction so that no sum can overflow: with 100 glyphs and a first glyph of
      // 90, a group of 10 characters passes (9 is below 10) and one of 11 fails. This also bounds
      // the loop that follows by the glyph count.
      if (glyph >= glyph_count_ || last - first >= glyph_count_ - glyph) return false;
      for (ULONG code = first; code <= last; ++code) map[code] = static_cast<USHORT>(glyph + (code - first));
      previous_end = last;
    }
    return true;
  }
  return true;
}

bool CPdfFontFileTrueType::ReadOs2() {
  CFontDataReader reader = TableReader("OS/2");
  Os2Values& o = os2_;
  if (!reader.ReadU16(o.version) || !reader.ReadS16(o.x_avg_char_width) || !reader.ReadU16(o.weight_class) ||
      !reader.ReadU16(o.width_class) || !reader.ReadU16(o.fs_type)) {
    return false;
  }
  for (SHORT& value : o.script_values) {
    if (!reader.ReadS16(value)) return false;
  }
  if (!reader.ReadS16(o.family_class) || !reader.ReadBytes(o.panose, sizeof o.panose) || !reader.Skip(16) ||
      !reader.ReadBytes(o.vendor_id, sizeof o.vendor_id) || !reader.ReadU16(o.fs_selection) ||
      !reader.ReadU16(o.first_char_index) || !reader.ReadU16(o.last_char_index) ||
      !reader.ReadS16(o.typo_ascender) || !reader.ReadS16(o.typo_descender) || !reader.ReadS16(o.typo_line_gap) ||
      !reader.ReadU16(o.win_ascent) || !reader.ReadU16(o.win_descent)) {
    return false;
  }
  if (o.typo_descender > 0) o.typo_descender = static_cast<SHORT>(-o.typo_descender);
  // Version 0 ends before the code page ranges, which then stay 0.
  if (o.version != 0 && (!reader.ReadU32(o.code_page_range[0]) || !reader.ReadU32(o.code_page_range[1]))) {
    return false;
  }
  // The table stores a capital height from version 2 on. The estimate used below that is cut to a
  // whole number: 1000 units per em give 699, since the factor is slightly less than 0.7.
  if (o.version < 2) {
    // Seven tenths of the em, as the single-precision 0.7 gives it.
    o.cap_height = static_cast<LONG>(head_.units_per_em * 0.699999988079071);
    return true;
  }
  SHORT cap_height;
  if (!reader.Skip(2) || !reader.ReadS16(cap_height)) return false;
  o.cap_height = cap_height;
  return true;
}

bool CPdfFontFileTrueType::ReadPost() {
  CFontDataReader reader = TableReader("post");
  PostValues& p = post_;
  p.read = reader.Seek(4) && reader.ReadS16(p.italic_angle_integer) && reader.ReadU16(p.italic_angle_fraction) &&
           reader.ReadS16(p.underline_position) && reader.ReadS16(p.underline_thickness) &&
           reader.ReadU32(p.is_fixed_pitch);
  return p.read;
}

std::string CPdfFontFileTrueType::GetName(USHORT name_id) const {
  CFontDataReader table = TableReader("name");
  USHORT count, storage;
  if (!table.Seek(2) || !table.ReadU16(count) || !table.ReadU16(storage)) return {};
  for (USHORT i = 0; i < count; ++i) {
    USHORT platform, encoding, language, id, length, offset;
    if (!table.ReadU16(platform) || !table.ReadU16(encoding) || !table.ReadU16(language) || !table.ReadU16(id) ||
        !table.ReadU16(length) || !table.ReadU16(offset)) {
      return {};
    }
    if (id != name_id) continue;
    // The text's offset counts from the storage area, not from the start of the table.
    CFontDataReader text = table.Part(static_cast<ULONGLONG>(storage) + offset, length);
    if (text.GetSize() != length) return {};
    // Unicode and Windows names, and ISO names with encoding 1, hold 16-bit units; the rest are
    // read byte by byte.
    const bool wide = platform == 0 || platform == 3 || (platform == 2 && encoding == 1);
    std::string name;
    for (;;) {
      USHORT unit = 0;
      BYTE byte = 0;
      if (wide ? !text.ReadU16(unit) : !text.ReadU8(byte)) break;
      const USHORT character = wide ? unit : byte;
      if (character >= 0x20 && character < 0x7F) name += static_cast<char>(character);
    }
    // A text without any printable ASCII, such as one in Japanese script, is passed over, and the
    // search goes on to the next record with the same id.
    if (!name.empty()) return name;
  }
  return {};
}

std::string CPdfFontFileTrueType::GetBaseFontName() { return GetSubsetTag() + GetName(6) + GetName(2); }

// One map answers the whole lookup: a character it lacks is not sought in the others. The symbol
// and Unicode maps stand in for each other only when the preferred one is empty.
const CPdfFontFileTrueType::CharacterMap& CPdfFontFileTrueType::LookupMap() const {
  if (!full_unicode_map_.empty()) return full_unicode_map_;
  if (symbolic_) return symbol_map_.empty() ? unicode_map_ : symbol_map_;
  return unicode_map_.empty() ? symbol_map_ : unicode_map_;
}

std::optional<USHORT> CPdfFontFileTrueType::FindGlyphOfCharacter(ULONG character) const {
  const CharacterMap& map = LookupMap();
  const auto found = map.find(character);
  return found != map.end() ? std::optional<USHORT>(found->second) : std::nullopt;
}

std::optional<USHORT> CPdfFontFileTrueType::FindGlyph(BYTE code) const {
  return FindGlyphOfCharacter(symbolic_ ? code : WinAnsiToUnicode(code));
}

USHORT CPdfFontFileTrueType::GetGlyphWidth(USHORT glyph) const {
  if (advance_widths_.empty()) return 0;
  // A font may store fewer advances than glyphs, and the last one then holds for the rest: with
  // advances 500 and 600, glyph 7 is 600 wide.
  return glyph < advance_widths_.size() ? advance_widths_[glyph] : advance_widths_.back();
}

USHORT CPdfFontFileTrueType::GetCharWidth(BYTE code) const {
  const std::optional<USHORT> glyph = FindGlyph(code);
  return glyph ? GetGlyphWidth(*glyph) : 0;
}

bool CPdfFontFileTrueType::MarkUsed(const char* text) {
  if (text == nullptr) return false;
  // Without the cast, bytes above 127 would become negative indexes where char is signed.
  for (; *text != '\0'; ++text) used_codes_[static_cast<BYTE>(*text)] = 1;
  return true;
}

BYTE CPdfFontFileTrueType::GetFirstChar() const {
  for (int code = 0; code < 256; ++code) {
    if (used_codes_[code] != 0) return static_cast<BYTE>(code);
  }
  return 0;
}

BYTE CPdfFontFileTrueType::GetLastChar() const {
  // The counter is an int because an unsigned byte never drops below 0, and the loop would not end
  // when no code is marked.
  for (int code = 255; code >= 0; --code) {
    if (used_codes_[code] != 0) return static_cast<BYTE>(code);
  }
  return 255;
}

}  // namespace kelo::pdf
