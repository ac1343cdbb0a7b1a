// Font descriptors: CPdfObjectDictionaryFontDescriptor, "Type"
// "FontDescriptor"; CPdfObjectDictionaryFontDescriptorTrueType, the metrics
// of a TrueType font in 1/1000 em (truncated toward zero), its name, flags
// and font program:
//
//   Ascent, Descent, CapHeight   sTypoAscender, sTypoDescender, cap height
//   FontBBox                     the head table's box
//   FontName                     as the font dictionary's BaseFont
//   ItalicAngle, StemV           the post table's angle as an integer; 80
//   FontFile2                    the font program, for an embedded font
//   Flags                        1 fixed pitch, 4 symbolic or else 32
//                                nonsymbolic, 64 italic, 262144 bold
#pragma once

#include "export/pdf_writer/pdf_font_file_true_type.h"
#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_font.h"

namespace kelo::pdf {

class CPdfObjectDictionaryFontDescriptor : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryFontDescriptor() { AddName("Type", "FontDescriptor"); }
};

class CPdfObjectDictionaryFontDescriptorTrueType : public CPdfObjectDictionaryFontDescriptor {
 public:
  // All entries are added here; `program` may be null for a font that is
  // not embedded.
  CPdfObjectDictionaryFontDescriptorTrueType(CPdfFontFileTrueType* font, CPdfObjectDictionaryStreamFont* program);

  // The descriptor's flags of the font.
  static LONG FlagsOf(const CPdfFontFileTrueType& font);
};

}  // namespace kelo::pdf
