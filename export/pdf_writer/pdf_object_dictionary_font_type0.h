// The composite font of a TrueType font file, for text that WinAnsiEncoding
// cannot hold (Polish, Russian …): two bytes per character, the character's
// id in the font file (CPdfFontFileTrueTypeSubSet::MarkUsedCharacters).
//
// CPdfObjectDictionaryFontType0: "Subtype" "Type0", "BaseFont", "Encoding"
// "Identity-H", "DescendantFonts" and "ToUnicode" (compressed).
// CPdfObjectDictionaryFontCidType2, its descendant: "Subtype"
// "CIDFontType2", "BaseFont", "CIDSystemInfo" Adobe-Identity-0,
// "FontDescriptor", "W" (the width of every id) and "CIDToGIDMap"
// (compressed).
//
// The font program is the stream the simple font of the same file uses, so
// the file is embedded once.
#pragma once

#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"
#include "export/pdf_writer/pdf_object_dictionary_font.h"

namespace kelo::pdf {

class CPdfObjectDictionaryFontCidType2 : public CPdfObjectDictionaryFontOfFile<CPdfFontFileTrueTypeSubSet> {
 public:
  using CPdfObjectDictionaryFontOfFile::CPdfObjectDictionaryFontOfFile;

 protected:
  void Complete() override;
};

class CPdfObjectDictionaryFontType0 : public CPdfObjectDictionaryFontOfFile<CPdfFontFileTrueTypeSubSet> {
 public:
  using CPdfObjectDictionaryFontOfFile::CPdfObjectDictionaryFontOfFile;

 protected:
  void Complete() override;
};

}  // namespace kelo::pdf
