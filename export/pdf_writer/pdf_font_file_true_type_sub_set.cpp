/*
 * Cuts a TrueType font down to the glyphs that were drawn and writes the result as a new font
 * file. Load checks the glyph offsets and composite glyphs up front, so that Build can copy glyph
 * data by those offsets. Text is then marked, either as byte codes or as characters that receive
 * ids. The first call that needs the subset, be it for its tag, length, glyphs or bytes, runs
 * Build, and the result is kept until the next Load; text has to be marked before that call to be
 * included.
 */
#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"

#include <algorithm>

namespace kelo::pdf {
namespace {

// Deeper than any font nests its composite glyphs.
constexpr int kMaxCompositeDepth = 16;

// Bits of the flag word before each component of a composite glyph. Apart from kMoreComponents,
// which announces another component, they determine how many bytes follow the component's glyph
// number.
constexpr USHORT kArgumentsAreWords = 0x0001;
constexpr USHORT kHaveScale = 0x0008;
constexpr USHORT kMoreComponents = 0x0020;
constexpr USHORT kHaveXAndYScale = 0x0040;
constexpr USHORT kHaveTwoByTwo = 0x0080;

// The subset's tag: six capitals from the 64-bit FNV-1a hash of its bytes.
constexpr int kSubsetTagLetters = 6;
constexpr ULONGLONG kFnvOffsetBasis = 0xCBF29CE484222325ULL;
constexpr ULONGLONG kFnvPrime = 0x100000001B3ULL;

// The tables of the subset, ascending by tag; "glyf" and "loca" are made
// anew, the others are copied when the font has them.
const char* const kSubsetTables[] = {"cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

// Font files are big-endian, so the high byte goes first.
void PutU16(std::vector<BYTE>& bytes, USHORT value) {
  bytes.push_back(static_cast<BYTE>(value >> 8));
  bytes.push_back(static_cast<BYTE>(value));
}

void PutU32(std::vector<BYTE>& bytes, ULONG value) {
  PutU16(bytes, static_cast<USHORT>(value >> 16));
  PutU16(bytes, static_cast<USHORT>(value));
}

// Overwrites four bytes in place; they must already exist, as the vector is not grown.
void SetU32(std::vector<BYTE>& bytes, size_t offset, ULONG value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(value >> (24 - 8 * i));
}

// Sizes that are multiples of four stay as they are: 5 becomes 8, and 8 remains 8.
void PadToFour(std::vector<BYTE>& bytes) { bytes.resize((bytes.size() + 3) / 4 * 4, 0); }

// The sum of the big-endian 32-bit words, the last one padded with zeros.
ULONG Checksum(const BYTE* bytes, size_t length) {
  ULONG sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    ULONG word = 0;
    for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? bytes[i + k] : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

bool CPdfFontFileTrueTypeSubSet::Load(std::vector<BYTE> data) {
  loca_.clear();
  // Entry 0 of both lists is taken from the start, so ids given to characters begin at 1 and glyph
  // 0 is in the list. The two lists run in parallel, indexed by id.
  characters_.assign(1, 0);
  glyphs_.assign(1, 0);
  id_of_character_.clear();
  built_ = false;
  included_.clear();
  subset_.clear();
  return CPdfFontFileTrueType::Load(std::move(data)) && FindTable("glyf") != nullptr && ReadLoca() &&
         CheckComposites();
}

// Load must have found the glyf table before this runs, as its record is used without a check.
// There is one offset more than there are glyphs, so that glyph n spans offsets n to n + 1. The
// short format stores half the offset: 150 means byte 300.
bool CPdfFontFileTrueTypeSubSet::ReadLoca() {
  const SHORT format = GetHead().index_to_loc_format;
  if (format != 0 && format != 1) return false;
  long_loca_ = format == 1;
  CFontDataReader reader = TableReader("loca");
  const ULONG glyf_length = FindTable("glyf")->length;
  loca_.resize(static_cast<size_t>(GetGlyphCount()) + 1);
  for (ULONG& offset : loca_) {
    USHORT short_offset = 0;
    if (long_loca_ ? !reader.ReadU32(offset) : !reader.ReadU16(short_offset)) return false;
    if (!long_loca_) offset = 2UL * short_offset;
    // Offsets must not descend or pass the end of glyf; BuildGlyf copies by them without a further
    // check.
    if ((&offset != loca_.data() && offset < *(&offset - 1)) || offset > glyf_length) return false;
  }
  return true;
}

bool CPdfFontFileTrueTypeSubSet::ReadComponents(USHORT glyph, std::vector<USHORT>& components) const {
  components.clear();
  // Two equal offsets mean a glyph without an outline, such as a space, which has no components.
  if (static_cast<size_t>(glyph) + 1 >= loca_.size() || loca_[glyph] == loca_[glyph + 1]) return true;
  CFontDataReader reader =
      TableReader("glyf").Part(loca_[glyph], static_cast<ULONGLONG>(loca_[glyph + 1]) - loca_[glyph]);
  SHORT contours;
  if (!reader.ReadS16(contours)) return false;
  // A negative contour count marks a composite glyph; others have no parts. The 8 bytes skipped
  // next are the bounding box.
  if (contours >= 0) return true;
  if (!reader.Skip(8)) return false;
  USHORT flags;
  do {
    USHORT component;
    if (!reader.ReadU16(flags) || !reader.ReadU16(component) || component >= GetGlyphCount()) return false;
    components.push_back(component);
    // The placement and scale have to be stepped over exactly to reach the next component: word
    // arguments with a two-by-two matrix take 4 + 8 = 12 bytes.
    size_t arguments = (flags & kArgumentsAreWords) != 0 ? 4 : 2;
    if ((flags & kHaveScale) != 0) arguments += 2;
    if ((flags & kHaveXAndYScale) != 0) arguments += 4;
    if ((flags & kHaveTwoByTwo) != 0) arguments += 8;
    if (!reader.Skip(arguments)) return false;
  } while ((flags & kMoreComponents) != 0);
  return true;
}

bool CPdfFontFileTrueTypeSubSet::CheckComposites() const {
  // Per glyph: 0 not seen, -1 being walked, else 1 + its nesting depth.
  std::vector<int> depth(GetGlyphCount(), 0);
  auto walk = [&](auto&& self, USHORT glyph, int level) -> bool {
    // A glyph already measured is not walked again; its stored depth is added to the current
    // level. At level 10 a depth of 7 passes (17) and one of 8 is refused.
    if (depth[glyph] > 0) return level + depth[glyph] <= kMaxCompositeDepth + 1;
    if (depth[glyph] < 0 || level > kMaxCompositeDepth) return false;
    // Set before the parts are walked: a glyph met again while it is still -1 contains itself, and
    // the font is refused.
    depth[glyph] = -1;
    std::vector<USHORT> parts;
    if (!ReadComponents(glyph, parts)) return false;
    int deepest = 0;
    for (const USHORT part : parts) {
      if (!self(self, part, level + 1)) return false;
      deepest = std::max(deepest, depth[part]);
    }
    depth[glyph] = deepest + 1;
    return true;
  };
  for (USHORT glyph = 0; glyph < GetGlyphCount(); ++glyph) {
    if (!walk(walk, glyph, 0)) return false;
  }
  return true;
}

// Ids follow the order of first appearance, and a repeated character keeps its id: "ABA" on a
// freshly loaded font gives 1, 2, 1. A character without a glyph gets an id of its own that points
// to glyph 0. When the 16-bit ids run out, the result is empty.
std::vector<USHORT> CPdfFontFileTrueTypeSubSet::MarkUsedCharacters(const std::u32string& text) {
  std::vector<USHORT> ids;
  ids.reserve(text.size());
  for (const char32_t character : text) {
    auto found = id_of_character_.find(character);
    if (found == id_of_character_.end()) {
      if (characters_.size() > 0xFFFF) return {};
      const auto id = static_cast<USHORT>(characters_.size());
      characters_.push_back(character);
      glyphs_.push_back(FindGlyphOfCharacter(character).value_or(0));
      found = id_of_character_.emplace(character, id).first;
    }
    ids.push_back(found->second);
  }
  return ids;
}

const std::set<USHORT>& CPdfFontFileTrueTypeSubSet::GetIncludedGlyphs() {
  Build();
  return included_;
}

// GetBaseFontName calls this, so asking for the font's name already fixes the subset.
std::string CPdfFontFileTrueTypeSubSet::GetSubsetTag() {
  Build();
  // FNV-1a over the subset's bytes, read out in base 26.
  ULONGLONG hash = kFnvOffsetBasis;
  for (const BYTE byte : subset_) hash = (hash ^ byte) * kFnvPrime;
  std::string tag;
  for (int letter = 0; letter < kSubsetTagLetters; ++letter, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag + "+";
}

size_t CPdfFontFileTrueTypeSubSet::GetDataLength() {
  Build();
  return subset_.size();
}

bool CPdfFontFileTrueTypeSubSet::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  Build();
  return spout != nullptr && !subset_.empty() && spout->Write(subset_.data(), subset_.size());
}

// Glyph numbers are kept, so the copied cmap and hmtx and the references inside composites stay
// valid. A glyph left out gets zero length: with glyph 0 of 100 bytes, glyph 1 left out and glyph
// 2 of 40 bytes, the offsets are 0, 100, 100, 140.
std::vector<BYTE> CPdfFontFileTrueTypeSubSet::BuildGlyf(std::vector<ULONG>& new_offsets) const {
  const CFontDataReader glyf = TableReader("glyf");
  std::vector<BYTE> bytes;
  new_offsets.assign(loca_.size(), 0);
  for (size_t glyph = 0; glyph + 1 < loca_.size(); ++glyph) {
    new_offsets[glyph] = static_cast<ULONG>(bytes.size());
    if (included_.count(static_cast<USHORT>(glyph)) != 0) {
      const BYTE* from = glyf.GetData() + loca_[glyph];
      bytes.insert(bytes.end(), from, from + (loca_[glyph + 1] - loca_[glyph]));
    }
  }
  new_offsets.back() = static_cast<ULONG>(bytes.size());
  return bytes;
}

std::vector<BYTE> CPdfFontFileTrueTypeSubSet::BuildLoca(const std::vector<ULONG>& new_offsets) const {
  std::vector<BYTE> bytes;
  for (const ULONG offset : new_offsets) {
    if (long_loca_) {
      PutU32(bytes, offset);
    } else {
      // Halving loses nothing: ReadLoca doubled the short offsets, so the copied lengths are even.
      PutU16(bytes, static_cast<USHORT>(offset / 2));
    }
  }
  return bytes;
}

void CPdfFontFileTrueTypeSubSet::Build() {
  if (built_) return;
  built_ = true;
  included_ = {0};
  // An int counter, since a BYTE could not pass a last code of 255.
  for (int code = GetFirstChar(); code <= GetLastChar(); ++code) {
    if (!IsUsed(static_cast<BYTE>(code))) continue;
    if (const std::optional<USHORT> glyph = FindGlyph(static_cast<BYTE>(code))) included_.insert(*glyph);
  }
  included_.insert(glyphs_.begin(), glyphs_.end());
  // The parts of composite glyphs, and their parts in turn.
  std::vector<USHORT> pending(included_.begin(), included_.end());
  std::vector<USHORT> components;
  while (!pending.empty()) {
    const USHORT glyph = pending.back();
    pending.pop_back();
    ReadComponents(glyph, components);
    for (const USHORT part : components) {
      // Only a glyph that was not yet included is queued, so shared parts are expanded once and
      // the loop ends.
      if (included_.insert(part).second) pending.push_back(part);
    }
  }

  std::vector<ULONG> new_offsets;
  std::vector<BYTE> glyf = BuildGlyf(new_offsets);
  std::vector<BYTE> loca = BuildLoca(new_offsets);
  struct Table {
    std::string tag;
    std::vector<BYTE> bytes;
    size_t length;
  };
  std::vector<Table> tables;
  for (const char* tag : kSubsetTables) {
    const std::string name = tag;
    if (name == "glyf" || name == "loca") {
      std::vector<BYTE>& made = name == "glyf" ? glyf : loca;
      tables.push_back({name, std::move(made), 0});
    } else if (const TableRecord* record = FindTable(name)) {
      const BYTE* from = GetFontData().data() + record->offset;
      tables.push_back({name, std::vector<BYTE>(from, from + record->length), 0});
    } else {
      continue;
    }
    // The directory records the length without padding, so it is taken before the bytes are
    // padded.
    tables.back().length = tables.back().bytes.size();
    PadToFour(tables.back().bytes);
  }

  const auto count = static_cast<USHORT>(tables.size());
  // The header wants the largest power of two within the table count. For 10 tables the selector
  // becomes 3, the search range 16 * 8 = 128 and the shift 160 - 128 = 32.
  USHORT selector = 0;
  while ((2U << selector) <= count) ++selector;
  const auto search_range = static_cast<USHORT>(16U << selector);
  subset_.clear();
  PutU32(subset_, 0x00010000);
  PutU16(subset_, count);
  PutU16(subset_, search_range);
  PutU16(subset_, selector);
  PutU16(subset_, static_cast<USHORT>(16 * count - search_range));
  // Table data starts behind the 12-byte header and 16 bytes per record, at 172 for 10 tables. A
  // real offset is thus never 0, and head_offset can use 0 for a missing table.
  size_t offset = 12 + 16 * static_cast<size_t>(count);
  size_t head_offset = 0;
  for (Table& table : tables) {
    if (table.tag == "head") {
      head_offset = offset;
      SetU32(table.bytes, 8, 0);  // checkSumAdjustment, set once the whole file is known
    }
    subset_.insert(subset_.end(), table.tag.begin(), table.tag.end());
    PutU32(subset_, Checksum(table.bytes.data(), table.bytes.size()));
    PutU32(subset_, static_cast<ULONG>(offset));
    PutU32(subset_, static_cast<ULONG>(table.length));
    offset += table.bytes.size();
  }
  for (const Table& table : tables) subset_.insert(subset_.end(), table.bytes.begin(), table.bytes.end());
  // The sum is taken while the adjustment is still 0; storing the difference makes the whole file
  // add up to 0xB1B0AFBA. This works because padding keeps the tables aligned to the words being
  // summed.
  if (head_offset != 0) SetU32(subset_, head_offset + 8, 0xB1B0AFBA - Checksum(subset_.data(), subset_.size()));
}

}  // namespace kelo::pdf
