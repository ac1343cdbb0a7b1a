// CPdfObjectDictionaryStreamFont: the "FontFile2" stream, the font program
// of a TrueType font (its subset) through the filter, with "Length1", the
// program's length before compression. One stream serves every font
// dictionary made from the same font file.
//
// "Length1" is added when the stream is first written, after every page
// has been drawn: asking for it builds the subset.
#pragma once

#include "export/pdf_writer/pdf_font_file_true_type.h"
#include "export/pdf_writer/pdf_object_dictionary_stream.h"

namespace kelo::pdf {

class CPdfObjectDictionaryStreamFont : public CPdfObjectDictionaryStream {
 public:
  CPdfObjectDictionaryStreamFont(CPdfFontFileTrueType* font, CPdfObjectFilter* filter)
      : CPdfObjectDictionaryStream(font, filter), font_(font) {}

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfFontFileTrueType> font_;
  bool completed_ = false;
};

}  // namespace kelo::pdf
