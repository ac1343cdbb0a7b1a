// The two maps of a composite font, written as stream contents from the
// characters its font file has given ids (CPdfFontFileTrueTypeSubSet):
//
// CPdfObjectToUnicodeMap, the "ToUnicode" CMap, which tells a reader the
// character of each id, so that the text is extracted as it was drawn;
// CPdfObjectCidToGidMap, the "CIDToGIDMap", two bytes of glyph index per
// id from id 0.
#pragma once

#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"

namespace kelo::pdf {

// The common part: the font file whose ids are written.
class CPdfObjectFontCharacters : public CPdfObject {
 public:
  explicit CPdfObjectFontCharacters(CPdfFontFileTrueTypeSubSet* font) : font_(font) {}

  bool Clear() override {
    font_ = nullptr;
    return true;
  }

 protected:
  CPdfFontFileTrueTypeSubSet* GetFont() const { return font_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> font_;
};

class CPdfObjectToUnicodeMap : public CPdfObjectFontCharacters {
 public:
  using CPdfObjectFontCharacters::CPdfObjectFontCharacters;

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;
};

class CPdfObjectCidToGidMap : public CPdfObjectFontCharacters {
 public:
  using CPdfObjectFontCharacters::CPdfObjectFontCharacters;

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;
};

}  // namespace kelo::pdf
