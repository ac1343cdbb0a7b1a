/*
 * Adds the entries of a simple TrueType font once the drawn characters are known. Complete is
 * called from the first Write, which has checked that the font is there.
 */
#include "export/pdf_writer/pdf_object_dictionary_font_true_type.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_dictionary_font_descriptor.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

void CPdfObjectDictionaryFontTrueType::Complete() {
  CPdfFontFileTrueType* font = GetFont();
  AddName("Subtype", "TrueType");
  AddName("BaseFont", font->GetBaseFontName());
  if (!font->IsSymbolic()) AddName("Encoding", "WinAnsiEncoding");
  const BYTE first = font->GetFirstChar();
  const BYTE last = font->GetLastChar();
  AddInteger("FirstChar", first);
  AddInteger("LastChar", last);
  CManagedObjectPtr<CPdfObjectArray> widths = MakeManaged<CPdfObjectArray>();
  // The counter is an int because `last` can be 255, where a BYTE would wrap to 0 and the loop
  // would not end. For codes 65 to 67 with 66 not drawn, the array holds a width, 0 and a width.
  for (int code = first; code <= last; ++code) {
    const auto c = static_cast<BYTE>(code);
    widths->AddEntry(MakeManaged<CPdfObjectInteger>(font->IsUsed(c) ? font->GetCharWidth(c) : 0));
  }
  Add("Widths", widths);
  Add("FontDescriptor", MakeManaged<CPdfObjectDictionaryFontDescriptorTrueType>(font, GetProgram()), kEntryIndirect);
}

}  // namespace kelo::pdf
