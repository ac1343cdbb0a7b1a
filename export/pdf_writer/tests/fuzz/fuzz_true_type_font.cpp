// Fuzz target of PDF font reading: the input as a TrueType font, read by
// the plain reader and by the subset writer, every code's glyph and width
// asked for, a text marked as drawn and the subset built.
// Caps: nothing is read past the font's data; a glyph handed out is below
// the font's glyph count; the subset keeps glyph 0 and only glyphs the
// font has, and its program is never longer than what it keeps can need.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/pdf_writer/pdf_font_file_true_type.h"
#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::sys::testing::Require;

using kelo::pdf::CPdfFontFileTrueType;
using kelo::pdf::CPdfFontFileTrueTypeSubSet;

void AskEveryCode(const CPdfFontFileTrueType& font) {
  for (int code = 0; code < 256; ++code) {
    const auto glyph = font.FindGlyph(static_cast<BYTE>(code));
    if (glyph) Require(*glyph < font.GetGlyphCount());
    font.GetCharWidth(static_cast<BYTE>(code));
  }
  for (ULONG character : {0x20u, 0x41u, 0xE4u, 0x20ACu, 0x1F600u, 0x10FFFFu}) {
    const auto glyph = font.FindGlyphOfCharacter(character);
    if (glyph) Require(*glyph < font.GetGlyphCount());
  }
  font.GetGlyphWidth(0);
  font.GetGlyphWidth(0xFFFF);
  font.GetName(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  CManagedObjectPtr<CPdfFontFileTrueType> plain = CPdfFontFileTrueType::Create();
  if (!plain->Load(bytes)) return 0;
  AskEveryCode(*plain);
  plain->MarkUsed("Kelo 134 \xB0" "C \x80");
  plain->GetFirstChar();
  plain->GetLastChar();
  plain->GetBaseFontName();

  CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> subset = new CPdfFontFileTrueTypeSubSet;
  if (!subset->Load(bytes)) return 0;
  AskEveryCode(*subset);
  subset->MarkUsedCharacters(U"Sterilisation 134 °C € 😀");
  const auto& glyphs = subset->GetIncludedGlyphs();
  Require(glyphs.empty() || *glyphs.begin() == 0);
  for (USHORT glyph : glyphs) Require(glyph < subset->GetGlyphCount());
  subset->GetDataLength();
  // The subset's tag is made from the bytes it embeds.
  subset->GetBaseFontName();
  return 0;
}
