// CPdfObjectDictionaryFontTrueType: a simple TrueType font with
// WinAnsiEncoding: one byte per character, the byte being its WinAnsi code.
//
// Its entries, after "Type" "Font": "Subtype" "TrueType", "BaseFont",
// "Encoding" "WinAnsiEncoding" (not for a symbolic font), "FirstChar" and
// "LastChar" (the first and last drawn code), "Widths" (one per code
// between them, 0 for a code not drawn) and "FontDescriptor".
#pragma once

#include "export/pdf_writer/pdf_font_file_true_type.h"
#include "export/pdf_writer/pdf_object_dictionary_font.h"

namespace kelo::pdf {

class CPdfObjectDictionaryFontTrueType : public CPdfObjectDictionaryFontOfFile<CPdfFontFileTrueType> {
 public:
  using CPdfObjectDictionaryFontOfFile::CPdfObjectDictionaryFontOfFile;

 protected:
  void Complete() override;
};

}  // namespace kelo::pdf
