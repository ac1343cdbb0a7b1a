/*
 * Builds the descriptor of a TrueType font in its constructor, reading the metrics from the font
 * file's tables and scaling them to 1/1000 em. Without a font only "Type" is present.
 */
#include "export/pdf_writer/pdf_object_dictionary_font_descriptor.h"

#include "export/pdf_writer/pdf_object_array.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr LONG kFlagFixedPitch = 1;
constexpr LONG kFlagSymbolic = 4;
constexpr LONG kFlagNonsymbolic = 32;
constexpr LONG kFlagItalic = 64;
constexpr LONG kFlagForceBold = 262144;
constexpr USHORT kMacStyleBold = 1;
constexpr USHORT kMacStyleItalic = 2;

}  // namespace

LONG CPdfObjectDictionaryFontDescriptorTrueType::FlagsOf(const CPdfFontFileTrueType& font) {
  LONG flags = font.IsFixedPitch() ? kFlagFixedPitch : 0;
  // Exactly one of the two is set. A proportional, nonsymbolic font in bold italic gives 32 + 64 +
  // 262144 = 262240.
  flags += font.IsSymbolic() ? kFlagSymbolic : kFlagNonsymbolic;
  if ((font.GetHead().mac_style & kMacStyleItalic) != 0) flags += kFlagItalic;
  if ((font.GetHead().mac_style & kMacStyleBold) != 0) flags += kFlagForceBold;
  return flags;
}

CPdfObjectDictionaryFontDescriptorTrueType::CPdfObjectDictionaryFontDescriptorTrueType(
    CPdfFontFileTrueType* font, CPdfObjectDictionaryStreamFont* program) {
  CManagedObjectPtr<CPdfObjectDictionaryStreamFont> held(program);
  if (font == nullptr) return;
  const LONG units = font->GetHead().units_per_em;
  // Multiplying first keeps the precision that integer division would lose: with 2048 units per
  // em, 1434 becomes 700 and -431 becomes -210, whereas dividing first would give 0 for both.
  const auto scaled = [units](LONG value) { return static_cast<LONG>(value * 1000 / units); };
  const auto& head = font->GetHead();
  AddInteger("Ascent", scaled(font->GetOs2().typo_ascender));
  AddInteger("Descent", scaled(font->GetOs2().typo_descender));
  AddInteger("CapHeight", scaled(font->GetOs2().cap_height));
  Add("FontBBox", MakeManaged<CPdfObjectArrayRectangle>(scaled(head.x_min), scaled(head.y_min), scaled(head.x_max),
                                               scaled(head.y_max)));
  AddName("FontName", font->GetBaseFontName());
  AddInteger("ItalicAngle", static_cast<LONG>(font->GetItalicAngle()));
  AddInteger("StemV", 80);
  // A font that is not embedded gets no "FontFile2", even when a program was passed in.
  if (font->IsEmbedded() && program != nullptr) Add("FontFile2", program, kEntryIndirect);
  AddInteger("Flags", FlagsOf(*font));
}

}  // namespace kelo::pdf
