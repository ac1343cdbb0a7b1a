/*
 * Checks how TrueType fonts are chosen, parsed and cut down to the glyphs a document draws. Font
 * bytes go through Load; MarkUsed and MarkUsedCharacters then record what is drawn, and the subset
 * name, the widths and the written font program are derived from that record, so marking comes
 * before reading them. SubsetTest hands written subsets to an external checker and compares its
 * glyphs with those the font reports. The tests for bad input change a few bytes in a copy of a
 * good font and expect Load to refuse it, or to leave a font that can still be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "export/pdf_writer/font_discovery.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"
#include "export/pdf_writer/pdf_object_dictionary_font_descriptor.h"
#include "export/pdf_writer/pdf_object_dictionary_font_true_type.h"
#include "export/pdf_writer/tests/font_test_support.h"
#include "export/pdf_writer/tests/pdf_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::FontBytes;
using testing::VariantFont;

// The expectation is not fatal, since a fatal one cannot be used in a function that returns a
// value. After a refusal the caller still gets the font object.
CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> Loaded(std::vector<BYTE> bytes) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = new CPdfFontFileTrueTypeSubSet;
  EXPECT_TRUE(font->Load(std::move(bytes)));
  return font;
}

// Reports the answer of Load without failing the test, for the cases where a refusal is wanted.
bool Loads(std::vector<BYTE> bytes) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = new CPdfFontFileTrueTypeSubSet;
  return font->Load(std::move(bytes));
}

// Face names match as a whole and in any case: "COURIER" is found, "Couriers" and "Helvetica Neue"
// are not. The flags are not tested bit by bit: 1 chooses the bold variant, but 3, which also has
// bit 0 set, gives the regular one. A face without a variant yields an empty optional, not a
// default font.
TEST(FontDiscovery, FacesAndFlagsChooseTheVariant) {
  struct Case {
    const char* face;
    ULONG flags;
    std::optional<int> variant;
  } cases[] = {
      {"Helvetica", 0, 0}, {"Helvetica", 1, 1}, {"helvetica", 1, 1}, {"Helvetica", 2, 0}, {"Helvetica", 3, 0},
      {"Courier", 0, 2},   {"COURIER", 1, 3},   {"Times", 0, {}},    {"Arial", 1, {}},    {"", 0, {}},
      {"Helvetic", 0, {}}, {"Couriers", 0, {}}, {"Helvetica Neue", 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FontVariantOf(c.face, c.flags), c.variant) << c.face << " " << c.flags;
}

TEST(FontDiscovery, TheLiberationFontsArePinned) {
  const char* expected[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf",
                            "LiberationMono-Bold.ttf"};
  for (int variant = 0; variant < kFontVariantCount; ++variant) {
    const std::vector<std::string> files = FindFontFiles(variant);
    ASSERT_FALSE(files.empty());
    // Only the first candidate is fixed, by its file name; the folder may differ between systems.
    EXPECT_EQ(std::filesystem::path(files.front()).filename(), expected[variant]);
  }
  // Variants run from 0 to 3, so 4 is the first number out of range.
  EXPECT_TRUE(FindFontFiles(4).empty());
  // A missing file gives an empty vector, which Load refuses later on.
  EXPECT_TRUE(ReadFontFile("/nonexistent/font.ttf").empty());
}

TEST(TrueTypeFont, MetricsNamesAndWidths) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(0));
  EXPECT_EQ(font->GetHead().units_per_em, 2048);
  // Widths are in thousandths of the em and cut, not rounded: 1366 * 1000 / 2048 = 666.99 becomes
  // 666.
  EXPECT_EQ(font->GetCharWidth('A'), 666);  // 1366 units of 2048
  EXPECT_EQ(font->GetCharWidth(' '), 277);
  // WinAnsi codes are looked up as their characters: 0x80 is the euro sign.
  EXPECT_EQ(font->FindGlyph(0x80), font->FindGlyphOfCharacter(0x20AC));
  // Needed beside the comparison above, which would also hold if both lookups found nothing.
  EXPECT_TRUE(font->FindGlyph(0x80).has_value());
  EXPECT_GT(font->GetCharWidth(0x80), 0);
  // Windows-1252 has no character at 0x81, and a code without a character has width 0.
  EXPECT_EQ(font->GetCharWidth(0x81), 0);
  // In the name table, ID 6 is the PostScript name and ID 2 the style; an ID the font lacks reads
  // as an empty string.
  EXPECT_EQ(font->GetName(6), "LiberationSans");
  EXPECT_EQ(font->GetName(2), "Regular");
  EXPECT_EQ(font->GetName(9999), "");
  EXPECT_FALSE(font->IsSymbolic());
  // Nothing has been loaded here, and the name is empty rather than an error.
  EXPECT_EQ(CPdfFontFileTrueType::Create()->GetBaseFontName(), "");
}

// The name of an embedded subset begins with a tag of six capitals and "+"
// made from the subset: the same subset is tagged alike, another subset,
// of the same font or another, differently; the font itself has no tag.
TEST(TrueTypeFont, EachSubsetIsNamedWithATagOfItsOwn) {
  // Loads a new font for each call, because marks add up in a font and would otherwise run from
  // one name into the next.
  const auto named = [](int variant, const char* drawn) {
    CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(variant));
    font->MarkUsed(drawn);
    return font->GetBaseFontName();
  };
  const std::string regular = named(0, "Cycle 17");
  EXPECT_TRUE(std::regex_match(regular, std::regex("[A-Z]{6}\\+LiberationSansRegular"))) << regular;
  EXPECT_EQ(named(0, "Cycle 17"), regular);
  EXPECT_EQ(named(0, "17 Cycle"), regular) << "the same glyphs";
  // Cut to the tag, since the font names after it differ anyway. The four differ by one glyph (8
  // for 7), by weight and by family.
  const std::set<std::string> tags = {regular.substr(0, 7), named(0, "Cycle 18").substr(0, 7),
                                      named(1, "Cycle 17").substr(0, 7), named(2, "Cycle 17").substr(0, 7)};
  EXPECT_EQ(tags.size(), 4u);
  CManagedObjectPtr<CPdfFontFileTrueType> plain = CPdfFontFileTrueType::Create();
  ASSERT_TRUE(plain->Load(VariantFont(0)));
  EXPECT_EQ(plain->GetBaseFontName(), "LiberationSansRegular");
}

TEST(TrueTypeFont, DescriptorFlagsOfTheFourVariants) {
  // Sums of PDF descriptor flags: 32 for a nonsymbolic font, 1 for fixed pitch and 262144 for
  // forced bold. The bold monospaced font has 262144 + 32 + 1 = 262177.
  const LONG expected[] = {32, 262176, 33, 262177};
  for (int variant = 0; variant < kFontVariantCount; ++variant) {
    EXPECT_EQ(CPdfObjectDictionaryFontDescriptorTrueType::FlagsOf(*Loaded(VariantFont(variant))), expected[variant]);
  }
}

TEST(TrueTypeFont, CapHeightOfAnOlderOs2TableAndTheDescriptorValues) {
  FontBytes bytes(VariantFont(0));
  const ULONG os2 = bytes.Table("OS/2");
  bytes.SetU16(os2, 1);             // version 1: no sCapHeight
  // The field is signed: 0x10000 - 434 = 65102 is -434 in two's complement.
  bytes.SetU16(os2 + 70, 0x10000 - 434);  // sTypoDescender
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(bytes.Bytes());
  EXPECT_EQ(font->GetOs2().cap_height, 1433);
  EXPECT_EQ(font->GetOs2().typo_descender, -434);

  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryFontDescriptorTrueType> descriptor =
      new CPdfObjectDictionaryFontDescriptorTrueType(font, nullptr);
  const std::string text = testing::Written(descriptor, &document);
  // The descriptor scales to thousandths and cuts towards zero: -434 * 1000 / 2048 = -211.9
  // becomes -211, and the cap height 1433 * 1000 / 2048 = 699.7 becomes 699.
  EXPECT_NE(text.find("/Descent -211\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/CapHeight 699\n"), std::string::npos) << text;
  // The slash after the line feed demands that the next key follows at once, without a blank line.
  EXPECT_NE(text.find("/Ascent 728\n/"), std::string::npos) << text;
  EXPECT_NE(text.find("/FontName /" + font->GetBaseFontName() + "\n/ItalicAngle 0\n/StemV 80\n/Flags 32\n"),
            std::string::npos)
      << text;
}

TEST(TrueTypeFont, WidthsOfTheSimpleFontCoverTheDrawnCodes) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(0));
  // Before anything is marked the range covers the full byte; marking narrows it to the lowest and
  // highest drawn code, here 65 to 90.
  EXPECT_EQ(font->GetFirstChar(), 0);
  EXPECT_EQ(font->GetLastChar(), 255);
  font->MarkUsed("AB");
  font->MarkUsed("Z");
  // A null text is refused and leaves the range as it was, as the widths below show.
  EXPECT_FALSE(font->MarkUsed(nullptr));
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryFontTrueType> dictionary = new CPdfObjectDictionaryFontTrueType(font, nullptr);
  const std::string text = testing::Written(dictionary, &document);
  std::string widths = "[666 666";
  // The array has an entry for each code from 65 to 90: A and B, 23 zeros for the undrawn C to Y,
  // then Z, which makes 26.
  for (int i = 0; i < 23; ++i) widths += " 0";
  widths += " 610]";
  // Compared only up to the descriptor, whose object number is of no interest here.
  EXPECT_EQ(text.substr(0, text.find("/FontDescriptor")),
            "<< /Type /Font\n/Subtype /TrueType\n/BaseFont /" + font->GetBaseFontName() +
                "\n/Encoding /WinAnsiEncoding\n/FirstChar 65\n/LastChar 90\n/Widths " + widths + "\n");
}

class SubsetTest : public ::testing::Test {
 protected:
  // fontTools' answer for the subset: the glyph count and the glyphs with
  // outlines.
  std::pair<size_t, std::set<USHORT>> Checked(CPdfFontFileTrueTypeSubSet& font) {
    const auto path = folder_.Path() / "subset.ttf";
    testing::MemorySpout spout;
    EXPECT_TRUE(font.Write(nullptr, &spout, 0));
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the checker opens it.
    std::ofstream(path, std::ios::binary) << spout.bytes;
    const testing::CommandResult result =
        testing::RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/export/pdf_writer/tests/subset_check.py " +
                     testing::Quoted(path));
    EXPECT_EQ(result.status, 0) << result.output;
    std::istringstream answer(result.output);
    size_t count = 0;
    answer >> count;
    std::set<USHORT> kept;
    // The answer is the glyph count followed by glyph numbers. Reading stops at the first thing
    // that is not a number, so a failed check leaves an empty set.
    for (USHORT glyph; answer >> glyph;) kept.insert(glyph);
    return {count, kept};
  }

  testing::TempFolder folder_;
};

TEST_F(SubsetTest, KeepsTheDrawnGlyphsGlyphZeroAndCompositeParts) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(0));
  font->MarkUsed("ABA\xC4");  // Ä is a composite of A and the dieresis
  const USHORT a = *font->FindGlyph('A');
  const USHORT b = *font->FindGlyph('B');
  const USHORT a_dieresis = *font->FindGlyph(0xC4);
  const std::set<USHORT>& included = font->GetIncludedGlyphs();
  // Glyph 0, A, B, the composite and its dieresis make five. The second A adds nothing, and the
  // dieresis was never drawn itself but is pulled in by the composite.
  EXPECT_EQ(included.size(), 5u);
  for (const USHORT glyph : {USHORT{0}, a, b, a_dieresis}) EXPECT_EQ(included.count(glyph), 1u) << glyph;

  const auto [count, kept] = Checked(*font);
  // The subset keeps the full glyph count and the old numbering; only outlines are dropped. Glyph
  // numbers used elsewhere therefore stay valid.
  EXPECT_EQ(count, font->GetGlyphCount());
  // The composite itself, its two parts, A, B and glyph 0 keep outlines;
  // the part that is A is drawn too.
  EXPECT_EQ(kept, included);
  // The header of a font with all ten tables.
  testing::MemorySpout spout;
  font->Write(nullptr, &spout, 0);
  FontBytes subset(std::vector<BYTE>(spout.bytes.begin(), spout.bytes.end()));
  EXPECT_EQ(subset.U16(4), 10u);
  // The search fields follow from the ten tables: the largest power of two within ten is 8, so 8 *
  // 16 = 128, log2(8) = 3 and 10 * 16 - 128 = 32.
  EXPECT_EQ(subset.U16(6), 128u);
  EXPECT_EQ(subset.U16(8), 3u);
  EXPECT_EQ(subset.U16(10), 32u);
  EXPECT_EQ(font->GetDataLength(), spout.bytes.size());
  EXPECT_LT(spout.bytes.size(), font->GetFontData().size() / 2);
}

TEST_F(SubsetTest, AFontWithoutTextKeepsGlyphZeroAlone) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(2));
  const auto [count, kept] = Checked(*font);
  EXPECT_EQ(count, font->GetGlyphCount());
  EXPECT_EQ(font->GetIncludedGlyphs(), std::set<USHORT>{0});
  // Either answer will do, as the checker lists only glyphs with an outline and glyph 0 may have
  // none.
  EXPECT_TRUE(kept.empty() || kept == std::set<USHORT>{0});
}

TEST_F(SubsetTest, CharactersOfTheCompositeFontGetIdsInTheOrderDrawn) {
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = Loaded(VariantFont(0));
  // Ids start at 1 and belong to characters, not glyphs: a repeated character gets its old id
  // back. The numbering goes on across calls, so the next call returns 2 for the known letter and
  // 3 for the new one.
  EXPECT_EQ(font->MarkUsedCharacters(U"\u0436\u0142\u0436"), (std::vector<USHORT>{1, 2, 1}));
  EXPECT_EQ(font->MarkUsedCharacters(U"\u0142\U0001F600"), (std::vector<USHORT>{2, 3}));
  EXPECT_EQ(font->GetCharacterCount(), 3);
  EXPECT_EQ(font->GetCharacter(1), 0x436u);
  EXPECT_EQ(font->GetCharacterGlyph(1), *font->FindGlyphOfCharacter(0x436));
  EXPECT_EQ(font->GetCharacterGlyph(3), 0);  // no glyph: drawn as glyph 0
  const auto [count, kept] = Checked(*font);
  EXPECT_EQ(kept.count(*font->FindGlyphOfCharacter(0x142)), 1u);
}

// Each edit makes the font malformed in one place; loading refuses it.
TEST(TrueTypeFont, MalformedFontsAreRefused) {
  const std::vector<BYTE> original = VariantFont(0);
  // The untouched font must load, or the refusals below would prove nothing about the edits.
  ASSERT_TRUE(Loads(original));
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> reference = Loaded(original);
  const USHORT composite = *reference->FindGlyph(0xC4);
  FontBytes probe(original);
  const ULONG loca = probe.Table("loca");
  const ULONG glyf = probe.Table("glyf");
  // Reads loca as 32-bit offsets relative to the start of glyf, one for each glyph.
  const ULONG composite_start = glyf + probe.U32(loca + 4 * composite);
  // A glyph header takes 10 bytes and the flags of the first component 2, so its glyph number
  // stands at 12.
  const ULONG first_component = composite_start + 12;

  // The offsets are those of the TrueType tables. Bytes 20 and 24 of loca are entries 5 and 6;
  // making entry 5 larger than entry 6 gives a glyph a negative length. In the file header, 12
  // bytes precede the first table record, whose offset field lies 8 bytes in.
  const std::function<void(FontBytes&)> edits[] = {
      [](FontBytes& f) { f.SetU16(f.Table("head") + 18, 0); },                          // unitsPerEm 0
      [](FontBytes& f) { f.SetU32(f.Table("loca") + 20, f.U32(f.Table("loca") + 24) + 4); },  // loca goes back
      [](FontBytes& f) { f.SetU32(f.Table("loca") + 4 * 2000, 0x7FFFFFF0); },            // loca past glyf
      [](FontBytes& f) { f.SetU16(f.Table("maxp") + 4, 10); },     // the character map names glyphs beyond
      [&](FontBytes& f) { f.SetU16(first_component, 0xFFFF); },    // a part the font does not have
      [&](FontBytes& f) { f.SetU16(first_component, composite); },  // a composite made of itself
      [](FontBytes& f) { f.SetU32(0, 0x74746366); },               // a collection ("ttcf")
      [](FontBytes& f) { f.SetU32(12 + 8, 0xFFFFFF00); },          // a table outside the file
      [](FontBytes& f) { f.SetU16(f.Table("head") + 50, 7); },     // an unknown loca format
  };
  int number = 0;
  for (const auto& edit : edits) {
    // Each edit starts from a fresh copy, so a refusal is due to that edit alone.
    FontBytes font(original);
    edit(font);
    EXPECT_FALSE(Loads(font.Bytes())) << "edit " << number;
    ++number;
  }
  std::vector<BYTE> truncated(original.begin(), original.begin() + original.size() / 2);
  EXPECT_FALSE(Loads(truncated));
  EXPECT_FALSE(Loads({}));
}

// Every TrueType font has glyph 0: a font that claims no glyphs at all is
// refused, even with a character map that names none it lacks, rather than
// handing out a subset with a glyph that is not there.
TEST(TrueTypeFont, AFontWithoutGlyphsIsRefused) {
  std::ifstream file(KELO_SOURCE_DIR "/export/pdf_writer/tests/fuzz/corpus/three_boxes_short_loca.ttf",
                     std::ios::binary);
  FontBytes font(std::vector<BYTE>(std::istreambuf_iterator<char>(file), {}));
  font.SetU16(font.Table("cmap") + 2, 0);  // no character maps at all
  // Shows that a font without character maps is accepted, so the refusal below comes from the
  // glyph count of zero.
  ASSERT_TRUE(Loads(font.Bytes()));
  font.SetU16(font.Table("maxp") + 4, 0);
  EXPECT_FALSE(Loads(font.Bytes()));
  CManagedObjectPtr<CPdfFontFileTrueType> plain = CPdfFontFileTrueType::Create();
  EXPECT_FALSE(plain->Load(font.Bytes()));
}

// Composite glyphs of composite glyphs are followed into the subset, up to
// a depth no font needs; a deeper chain is refused.
TEST(TrueTypeFont, NestedCompositesAreFollowedToAFixedDepth) {
  const std::vector<BYTE> original = VariantFont(0);
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> reference = Loaded(original);
  FontBytes probe(original);
  const ULONG loca = probe.Table("loca");
  const ULONG glyf = probe.Table("glyf");
  // The offsets come from the unedited font but hold for the edited copies too, because the edits
  // replace two bytes in place and move nothing.
  const auto start_of = [&](USHORT glyph) { return glyf + probe.U32(loca + 4 * glyph); };
  // The accented letters are composites; chain them through their first part.
  std::vector<USHORT> chain;
  for (ULONG character = 0xC0; character <= 0x17F && chain.size() < 20; ++character) {
    const std::optional<USHORT> glyph = reference->FindGlyphOfCharacter(character);
    // A negative contour count, seen here as the high bit, marks a composite. Each glyph is taken
    // once, since a repeated one could close the chain into a loop.
    if (glyph && (probe.U16(start_of(*glyph)) & 0x8000) != 0 &&
        std::find(chain.begin(), chain.end(), *glyph) == chain.end()) {
      chain.push_back(*glyph);
    }
  }
  ASSERT_EQ(chain.size(), 20u);
  // Makes the first part of glyph i point to glyph i + 1. With n links the chain runs through n +
  // 1 glyphs, so 19 links use up the 20 collected.
  const auto linked = [&](size_t links) {
    FontBytes font(original);
    for (size_t i = 0; i < links; ++i) font.SetU16(start_of(chain[i]) + 12, chain[i + 1]);
    return font.Bytes();
  };
  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = new CPdfFontFileTrueTypeSubSet;
  ASSERT_TRUE(font->Load(linked(4)));
  std::u32string first;
  // Marking works by character, so the character that leads to the first glyph of the chain is
  // looked up again.
  for (ULONG character = 0xC0; character <= 0x17F; ++character) {
    if (font->FindGlyphOfCharacter(character) == chain[0]) {
      first = std::u32string(1, static_cast<char32_t>(character));
      break;
    }
  }
  ASSERT_FALSE(first.empty());
  font->MarkUsedCharacters(first);
  const std::set<USHORT>& included = font->GetIncludedGlyphs();
  // Four links join five glyphs; only the first was drawn, the others must come in as its parts.
  for (size_t i = 0; i <= 4; ++i) EXPECT_EQ(included.count(chain[i]), 1u) << i;
  // The limit lies somewhere between these two depths; the test does not fix it more closely.
  EXPECT_TRUE(Loads(linked(15)));
  EXPECT_FALSE(Loads(linked(19)));
}

// Random damage anywhere in the tables the reader interprets: loading
// either refuses the font or yields a subset, never a read past the data.
TEST(TrueTypeFont, DamagedFontsAreNeverReadPast) {
  const std::vector<BYTE> original = VariantFont(0);
  FontBytes probe(original);
  // The outline table is not in the list: its bytes stay intact, though damaged loca entries may
  // point to wrong places in it.
  const char* tables[] = {"cmap", "head", "hhea", "hmtx", "loca", "maxp", "name", "OS/2", "post"};
  // A fixed seed repeats the same damage in each run, so a failing round can be reproduced.
  std::mt19937 random(45);
  for (int round = 0; round < 300; ++round) {
    std::vector<BYTE> bytes = original;
    for (int change = 0; change < 4; ++change) {
      const std::string tag = tables[random() % std::size(tables)];
      // Keeps the damage within the first 512 bytes of a table, where its header fields are.
      const ULONG span = std::min<ULONG>(probe.TableLength(tag), 512);
      bytes[probe.Table(tag) + random() % span] = static_cast<BYTE>(random());
    }
    // Every tenth round also cuts the file at a random length, which may be 0 but never the full
    // size.
    if (round % 10 == 0) bytes.resize(random() % bytes.size());
    CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font = new CPdfFontFileTrueTypeSubSet;
    if (!font->Load(bytes)) continue;
    font->MarkUsed("AZaz09\xC4\x80");
    font->MarkUsedCharacters(U"\u0436\u0142");
    // The name is not compared; the call is there to run the code that builds it on damaged
    // tables.
    font->GetBaseFontName();
    EXPECT_GT(font->GetDataLength(), 0u);
  }
}

}  // namespace
}  // namespace kelo::pdf
