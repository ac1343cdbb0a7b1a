#include "export/pdf_writer/pdf_object_dictionary_font_type0.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_character_maps.h"
#include "export/pdf_writer/pdf_object_dictionary_font_descriptor.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

void CPdfObjectDictionaryFontCidType2::Complete() {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  AddName("Subtype", "CIDFontType2");
  AddName("BaseFont", font->GetBaseFontName());
  CManagedObjectPtr<CPdfObjectDictionary> system = new CPdfObjectDictionary;
  system->AddText("Registry", "Adobe");
  system->AddText("Ordering", "Identity");
  system->AddInteger("Supplement", 0);
  Add("CIDSystemInfo", system);
  Add("FontDescriptor", new CPdfObjectDictionaryFontDescriptorTrueType(font, GetProgram()), kEntryIndirect);
  if (font->GetCharacterCount() > 0) {
    CManagedObjectPtr<CPdfObjectArray> widths = new CPdfObjectArray;
    for (ULONG id = 1; id <= font->GetCharacterCount(); ++id) {
      widths->AddEntry(new CPdfObjectInteger(font->GetGlyphWidth(font->GetCharacterGlyph(static_cast<USHORT>(id)))));
    }
    CManagedObjectPtr<CPdfObjectArray> ranges = new CPdfObjectArray;
    ranges->AddEntry(new CPdfObjectInteger(1));
    ranges->AddEntry(widths);
    Add("W", ranges);
  }
  Add("CIDToGIDMap", new CPdfObjectDictionaryStream(new CPdfObjectCidToGidMap(font), new CPdfObjectFilterFlate),
      kEntryIndirect);
}

void CPdfObjectDictionaryFontType0::Complete() {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  AddName("Subtype", "Type0");
  AddName("BaseFont", font->GetBaseFontName());
  AddName("Encoding", "Identity-H");
  CManagedObjectPtr<CPdfObjectArray> descendants = new CPdfObjectArray;
  descendants->AddEntry(new CPdfObjectDictionaryFontCidType2(font, GetProgram()), kElementIndirect);
  Add("DescendantFonts", descendants);
  Add("ToUnicode", new CPdfObjectDictionaryStream(new CPdfObjectToUnicodeMap(font), new CPdfObjectFilterFlate),
      kEntryIndirect);
}

}  // namespace kelo::pdf
