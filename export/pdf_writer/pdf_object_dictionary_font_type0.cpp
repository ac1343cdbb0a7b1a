/*
 * Completes the two dictionaries of a composite font. The Type0 font makes its CIDFontType2
 * descendant over the same font file and program, and the descendant adds its own entries when it
 * is first written in turn. Identity-H passes the two-byte codes on unchanged as CIDs, so "W" and
 * "CIDToGIDMap" work with the character ids used in the text.
 */
#include "export/pdf_writer/pdf_object_dictionary_font_type0.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_character_maps.h"
#include "export/pdf_writer/pdf_object_dictionary_font_descriptor.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

void CPdfObjectDictionaryFontCidType2::Complete() {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  AddName("Subtype", "CIDFontType2");
  AddName("BaseFont", font->GetBaseFontName());
  CManagedObjectPtr<CPdfObjectDictionary> system = MakeManaged<CPdfObjectDictionary>();
  system->AddText("Registry", "Adobe");
  system->AddText("Ordering", "Identity");
  system->AddInteger("Supplement", 0);
  Add("CIDSystemInfo", system);
  Add("FontDescriptor", MakeManaged<CPdfObjectDictionaryFontDescriptorTrueType>(font, GetProgram()), kEntryIndirect);
  if (font->GetCharacterCount() > 0) {
    CManagedObjectPtr<CPdfObjectArray> widths = MakeManaged<CPdfObjectArray>();
    // Ids start at 1, and each is turned into its glyph before the width is read. The counter is
    // wider than the USHORT id, so a count of 65535 still ends the loop.
    for (ULONG id = 1; id <= font->GetCharacterCount(); ++id) {
      widths->AddEntry(MakeManaged<CPdfObjectInteger>(font->GetGlyphWidth(font->GetCharacterGlyph(static_cast<USHORT>(id)))));
    }
    CManagedObjectPtr<CPdfObjectArray> ranges = MakeManaged<CPdfObjectArray>();
    // "W" takes a first CID followed by an array of consecutive widths: three characters give 1
    // [w1 w2 w3].
    ranges->AddEntry(MakeManaged<CPdfObjectInteger>(1));
    ranges->AddEntry(widths);
    Add("W", ranges);
  }
  // Added as a reference because a PDF stream has to be an indirect object.
  Add("CIDToGIDMap", MakeManaged<CPdfObjectDictionaryStream>(MakeManaged<CPdfObjectCidToGidMap>(font), MakeManaged<CPdfObjectFilterFlate>()),
      kEntryIndirect);
}

void CPdfObjectDictionaryFontType0::Complete() {
  CPdfFontFileTrueTypeSubSet* font = GetFont();
  AddName("Subtype", "Type0");
  AddName("BaseFont", font->GetBaseFontName());
  AddName("Encoding", "Identity-H");
  CManagedObjectPtr<CPdfObjectArray> descendants = MakeManaged<CPdfObjectArray>();
  descendants->AddEntry(MakeManaged<CPdfObjectDictionaryFontCidType2>(font, GetProgram()), kElementIndirect);
  Add("DescendantFonts", descendants);
  Add("ToUnicode", MakeManaged<CPdfObjectDictionaryStream>(MakeManaged<CPdfObjectToUnicodeMap>(font), MakeManaged<CPdfObjectFilterFlate>()),
      kEntryIndirect);
}

}  // namespace kelo::pdf
