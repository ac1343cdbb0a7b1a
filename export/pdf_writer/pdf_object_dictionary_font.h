// CPdfObjectDictionaryFont: the base of the font dictionaries, "Type" "Font".
//
// CPdfObjectDictionaryFontOfFile: a font dictionary over a font file and
// the file's font program stream, whose other entries depend on what was
// drawn: they are added once, by Complete, when the dictionary is first
// written, after every page has been drawn. Without a font file it writes
// "Type" "Font" alone.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_font.h"

namespace kelo::pdf {

class CPdfObjectDictionaryFont : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryFont() { AddName("Type", "Font"); }
};

template <class Font>
class CPdfObjectDictionaryFontOfFile : public CPdfObjectDictionaryFont {
 public:
  // `program` is the font file's font program stream, shared by the fonts
  // made of the same file.
  CPdfObjectDictionaryFontOfFile(Font* font, CPdfObjectDictionaryStreamFont* program)
      : font_(font), program_(program) {}

  bool Clear() override {
    font_ = nullptr;
    program_ = nullptr;
    return CPdfObjectDictionaryFont::Clear();
  }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override {
    if (!completed_ && font_) {
      completed_ = true;
      Complete();
    }
    return CPdfObjectDictionaryFont::Write(document, spout, flags);
  }

 protected:
  virtual void Complete() = 0;

  Font* GetFont() const { return font_.Get(); }
  CPdfObjectDictionaryStreamFont* GetProgram() const { return program_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<Font> font_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryStreamFont> program_;
  bool completed_ = false;
};

}  // namespace kelo::pdf
